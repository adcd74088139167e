/*
 * Turns the JPEG stored in the program's resources into a GDI bitmap sized for a monitor's dpi.
 * loadBanner finds and locks the resource bytes and hands them to decodeJpeg, which runs them
 * through WIC: a factory, a memory stream, a decoder, the first frame, a conversion to 24-bit BGR,
 * a Fant scaler when dpi differs from the design's, then a copy into a top-down DIB section. Each
 * COM object is held in a ComPtr and released on return, and any failed step returns a null
 * bitmap.
 */
#include "win32/Banner.h"

#include <wincodec.h>

#include "win32/ComPtr.h"
#include "win32/Dpi.h"
#include "win32/Resources.h"

namespace mervaro {

GdiObject<HBITMAP> decodeJpeg(const void* bytes, std::size_t size, UINT dpi) {
    const auto factory = make<IWICImagingFactory>([](IWICImagingFactory** out) {
        return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(out));
    });
    if (!factory) return nullptr;
    const auto stream =
        make<IWICStream>([&](IWICStream** out) { return factory->CreateStream(out); });
    // The stream reads the caller's bytes in place, so they must stay valid until the pixels are
    // copied at the end.
    if (!stream || FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)),
                                                       static_cast<DWORD>(size))))
        return nullptr;
    const auto decoder = make<IWICBitmapDecoder>([&](IWICBitmapDecoder** out) {
        return factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, out);
    });
    if (!decoder) return nullptr;
    // Only frame 0 is decoded.
    const auto frame = make<IWICBitmapFrameDecode>(
        [&](IWICBitmapFrameDecode** out) { return decoder->GetFrame(0, out); });
    if (!frame) return nullptr;
    // 24 bits, not 32: version 6 of the common controls would take a 32-bit bitmap's
    // fourth byte for transparency.
    const auto pixels = make<IWICBitmapSource>([&](IWICBitmapSource** out) {
        return WICConvertBitmapSource(GUID_WICPixelFormat24bppBGR, frame.get(), out);
    });
    if (!pixels) return nullptr;
    UINT width = 0;
    UINT height = 0;
    // An empty image is refused here, before any bitmap or scaler is made.
    if (FAILED(pixels->GetSize(&width, &height)) || width == 0 || height == 0) return nullptr;

    // Above the design's resolution the picture grows with the text around it, smoothly,
    // with Fant's filter, which weighs every source pixel a target pixel covers.
    ComPtr<IWICBitmapScaler> scaler;
    if (dpi != kDesignDpi) {
        scaler = make<IWICBitmapScaler>(
            [&](IWICBitmapScaler** out) { return factory->CreateBitmapScaler(out); });
        if (!scaler) return nullptr;
        // MulDiv rounds to the nearest pixel: a picture 288 pixels wide becomes 432 at 144 dpi and
        // 360 at 120 dpi.
        width = static_cast<UINT>(scaled(static_cast<int>(width), dpi));
        height = static_cast<UINT>(scaled(static_cast<int>(height), dpi));
        if (FAILED(scaler->Initialize(pixels.get(), width, height, WICBitmapInterpolationModeFant)))
            return nullptr;
    }
    // At the design's dpi no scaler exists and the converted pixels are copied as they are.
    IWICBitmapSource* const source = scaler ? scaler.get() : pixels.get();
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = static_cast<LONG>(width);
    format.bmiHeader.biHeight = -static_cast<LONG>(height);  // top row first, as WIC gives it
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject<HBITMAP> bitmap(
        CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return nullptr;
    // For a width of 289, 289 * 3 is 867 bytes, and adding 3 and clearing the low two bits gives
    // 868.
    const UINT stride = (width * 3 + 3) & ~3U;  // rows of a bitmap start on 4-byte bounds
    // A null rectangle copies the whole source; the buffer of stride * height bytes matches the
    // DIB section, whose rows are padded the same way.
    if (FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))))
        return nullptr;
    return bitmap;
}

GdiObject<HBITMAP> loadBanner(HINSTANCE instance, UINT dpi) {
    const HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(IDR_BANNER), RT_RCDATA);
    if (!resource) return nullptr;
    const HGLOBAL loaded = LoadResource(instance, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return nullptr;
    return decodeJpeg(bytes, SizeofResource(instance, resource), dpi);
}

}  // namespace mervaro
