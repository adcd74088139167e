// The window laid out for the resolution of the monitor it is on: every place and size of
// the design times dpi/96, so exactly the design at 96, the fonts at their point size, and
// the banner scaled smoothly. Done again when the window moves to a monitor of another
// resolution.
#include "win32/Main.h"

#include <commctrl.h>

#include "win32/Banner.h"
#include "win32/Dpi.h"
#include "win32/WindowText.h"

namespace mervaro {

namespace {

GdiObject<HFONT> createFont(const LOGFONTW& font) {
    return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

// A label sizes itself to its caption: where the font on hand runs wider than the
// design's, it grows rather than clip. Fonts that stand in for the design's one (Wine's
// among them) may draw linked glyphs a little wider than they measure, so a grown label
// keeps one average character to spare.
void growToText(HWND label, HFONT font) {
    const std::wstring text = windowText(label);
    const HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    RECT bounds{};
    GetClientRect(label, &bounds);
    const LONG wanted = extent.cx + metrics.tmAveCharWidth;
    if (wanted > bounds.right)
        SetWindowPos(label, nullptr, 0, 0, wanted, bounds.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A place and size of the design, at the resolution given.
void place(HWND window, int left, int top, int width, int height, UINT dpi) {
    SetWindowPos(window, nullptr, scaled(left, dpi), scaled(top, dpi), scaled(width, dpi),
                 scaled(height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

void setFont(HWND window, HFONT font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace

void TMain::layOut() {
    // The new fonts and banner go to the controls before the old ones are deleted.
    GdiObject<HFONT> font = createFont(designFont(FW_NORMAL, dpi_));
    GdiObject<HFONT> boldFont = createFont(designFont(FW_BOLD, dpi_));
    GdiObject<HBITMAP> banner = loadBanner(instance_, dpi_);
    layOutPages(font.get());
    for (const ControlDesign& design : kControls)
        if (design.kind != ControlKind::Bevel)
            layOutControl(design, {font.get(), boldFont.get(), banner.get()});
    font_ = std::move(font);
    boldFont_ = std::move(boldFont);
    banner_ = std::move(banner);
    InvalidateRect(handle_, nullptr, TRUE);
}

void TMain::layOutPages(HFONT font) {
    const HWND pages = control(PageControl1);
    setFont(pages, font);
    place(pages, kPageControlBounds.left, kPageControlBounds.top,
          kPageControlBounds.right - kPageControlBounds.left,
          kPageControlBounds.bottom - kPageControlBounds.top, dpi_);
    // A page fills the page control's display area, below tabs of the new font's height.
    RECT area{};
    GetClientRect(pages, &area);
    SendMessageW(pages, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (const PageDesign& design : kPages) {
        const HWND page = control(design.id);
        setFont(page, font);
        SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TMain::layOutControl(const ControlDesign& design, const Looks& looks) {
    const HWND handle = control(design.id);
    place(handle, design.left, design.top, design.width, design.height, dpi_);
    switch (design.kind) {
        case ControlKind::Link: {
            TLabelURL& label = link(design.id);
            LOGFONTW scaledFont = label.font();
            scaledFont.lfHeight = designFont(FW_NORMAL, dpi_).lfHeight;
            label.setFont(scaledFont);
            growToText(handle, looks.font);
            break;
        }
        case ControlKind::Picture:
            SendMessageW(handle, STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(looks.banner));
            break;
        case ControlKind::BoldButton:
            setFont(handle, looks.boldFont);
            break;
        case ControlKind::ListBox:
            setFont(handle, looks.font);
            SendMessageW(handle, LB_SETITEMHEIGHT, 0, scaled(13, dpi_));
            break;
        case ControlKind::Label:
            setFont(handle, looks.font);
            growToText(handle, looks.font);
            break;
        case ControlKind::Edit:
        case ControlKind::Button:
        case ControlKind::UpDown:
        case ControlKind::ProgressBar:
        case ControlKind::Bevel:
            setFont(handle, looks.font);
            break;
    }
}

// Windows suggests where the window goes on the new monitor, at the size the new
// resolution gives the design.
void TMain::dpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    layOut();
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace mervaro
