#include "ui/JpegImage.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace mervaro {

namespace {

// libjpeg's default handler ends the process on an error; this one jumps back to the decoder.
struct ErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is also one to the whole
    std::jmp_buf jump;
};

[[noreturn]] void abandonDecoding(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// libjpeg only warns about corrupt data (a cut-off file is padded with grey), so a warning
// abandons decoding too: a damaged picture is not shown. Trace messages are dropped.
void onMessage(j_common_ptr info, int level) {
    if (level < 0) {
        abandonDecoding(info);
    }
}

// Owns the decompressor for the whole decoding, whichever way it ends.
struct Decompressor {
    jpeg_decompress_struct info{};
    ErrorManager errors{};

    Decompressor() {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = abandonDecoding;
        errors.base.emit_message = onMessage;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

// Holds no object with a destructor between setjmp and any longjmp back to it, which keeps
// the jump well defined in C++.
bool decodeInto(Decompressor& jpeg, QByteArrayView data, QImage& image) {
    if (setjmp(jpeg.errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&jpeg.info);
    jpeg_mem_src(&jpeg.info, reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&jpeg.info, TRUE);
    if (std::int64_t{jpeg.info.image_width} * jpeg.info.image_height > kLargestJpegPixels) {
        return false;
    }
    jpeg.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&jpeg.info);
    if (jpeg.info.output_components != 3) {
        return false;
    }
    image = QImage(static_cast<int>(jpeg.info.output_width),
                   static_cast<int>(jpeg.info.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        return false;
    }
    while (jpeg.info.output_scanline < jpeg.info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(jpeg.info.output_scanline));
        jpeg_read_scanlines(&jpeg.info, &row, 1);
    }
    jpeg_finish_decompress(&jpeg.info);
    return true;
}

}  // namespace

QImage decodeJpeg(QByteArrayView data) {
    Decompressor jpeg;
    QImage image;
    if (!decodeInto(jpeg, data, image)) {
        return {};
    }
    return image;
}

}  // namespace mervaro
