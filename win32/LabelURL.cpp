#include "win32/LabelURL.h"

#include <commctrl.h>
#include <shellapi.h>

#include "win32/WindowText.h"

namespace {

constexpr UINT_PTR kSubclassId = 1;
// Where the window keeps a pointer to its label, for its parent to find.
constexpr wchar_t kLabelProperty[] = L"TLabelURL";

}  // namespace

TLabelURL::TLabelURL(HWND parent, int id, const RECT& bounds)
    : cursor_(LoadCursorW(nullptr, IDC_HAND)), opener_([](HWND owner, const std::wstring& target) {
          // The shell's own failure is its affair; the label says nothing.
          ShellExecuteW(owner, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      }) {
    urlPath_ = defaultURLPath;
    // SS_NOTIFY: a plain static lets the mouse through to its parent. WS_TABSTOP: Tab
    // reaches the link, as it does a link in a dialog.
    handle_ = CreateWindowExW(
        0, L"STATIC", urlPath_.c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | SS_LEFT | SS_NOTIFY | SS_NOPREFIX, bounds.left,
        bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
    SetWindowSubclass(handle_, subclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetPropW(handle_, kLabelProperty, this);
    // The label starts in its parent's font, as any label does.
    auto parentFont = reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0));
    if (!parentFont) parentFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    GetObjectW(parentFont, sizeof font_, &font_);
    setFont(font_);
    fontColor_ = colorNormal_;
}

TLabelURL::~TLabelURL() {
    if (IsWindow(handle_)) {
        RemoveWindowSubclass(handle_, subclassProc, kSubclassId);
        RemovePropW(handle_, kLabelProperty);
        // The window goes with its parent; it must not keep a font that is deleted here.
        SendMessageW(handle_, WM_SETFONT, 0, FALSE);
    }
}

TLabelURL* TLabelURL::fromHandle(HWND handle) {
    return static_cast<TLabelURL*>(GetPropW(handle, kLabelProperty));
}

std::wstring TLabelURL::caption() const { return mervaro::windowText(handle_); }

void TLabelURL::setCaption(const std::wstring& caption) {
    SetWindowTextW(handle_, caption.c_str());
}

void TLabelURL::setFont(const LOGFONTW& font) {
    font_ = font;
    mervaro::GdiObject<HFONT> replacement(CreateFontIndirectW(&font_));
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(replacement.get()), TRUE);
    fontObject_ = std::move(replacement);
}

void TLabelURL::setFontColor(COLORREF color) {
    fontColor_ = color;
    InvalidateRect(handle_, nullptr, TRUE);
}

HBRUSH TLabelURL::paintColors(HDC dc) const {
    SetTextColor(dc, fontColor_);
    SetBkMode(dc, TRANSPARENT);
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT CALLBACK TLabelURL::subclassProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(handle, subclassProc, kSubclassId);
        RemovePropW(handle, kLabelProperty);
        return DefSubclassProc(handle, message, wParam, lParam);
    }
    return reinterpret_cast<TLabelURL*>(self)->handleMessage(message, wParam, lParam);
}

LRESULT TLabelURL::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
            pointerMoved();
            break;
        case WM_MOUSELEAVE:
            if (pointerInside_) {
                pointerInside_ = false;
                mouseLeave();
            }
            return 0;
        case WM_SETCURSOR:
            SetCursor(cursor_);
            return TRUE;
        // The press only colours the label; the static's own handling is skipped, so the
        // label takes no mouse capture and a release elsewhere never reaches it.
        case WM_LBUTTONDOWN:
            setFontColor(colorClick_);
            return 0;
        // The release opens the address; the static's own handling, which would report a
        // click to the parent, is skipped.
        case WM_LBUTTONUP:
            setFontColor(colorNormal_);
            opener_(GetAncestor(handle_, GA_ROOT), target());
            return 0;
        // Enter and Space come to the focused link instead of the window's keyboard
        // navigation, and open it.
        case WM_GETDLGCODE: {
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            if (key && key->message == WM_KEYDOWN && opensOn(key->wParam)) return DLGC_WANTMESSAGE;
            break;
        }
        case WM_KEYDOWN:
            if (opensOn(wParam)) {
                opener_(GetAncestor(handle_, GA_ROOT), target());
                return 0;
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(handle_, nullptr, TRUE);
            break;
        case WM_PAINT:
            return paint(wParam, lParam);
        default:
            break;
    }
    return DefSubclassProc(handle_, message, wParam, lParam);
}

void TLabelURL::pointerMoved() {
    if (pointerInside_) return;
    pointerInside_ = true;
    TRACKMOUSEEVENT tracking{sizeof tracking, TME_LEAVE, handle_, 0};
    TrackMouseEvent(&tracking);
    mouseEnter();
}

bool TLabelURL::opensOn(WPARAM key) { return key == VK_RETURN || key == VK_SPACE; }

// A static draws no focus of its own; the dotted frame shows where Tab has come to.
LRESULT TLabelURL::paint(WPARAM wParam, LPARAM lParam) {
    const LRESULT painted = DefSubclassProc(handle_, WM_PAINT, wParam, lParam);
    if (GetFocus() == handle_) {
        const HDC dc = GetDC(handle_);
        RECT bounds{};
        GetClientRect(handle_, &bounds);
        DrawFocusRect(dc, &bounds);
        ReleaseDC(handle_, dc);
    }
    return painted;
}

void TLabelURL::mouseEnter() {
    if (autoUnderline_ && !font_.lfUnderline) {
        tag_ = 1;
        setUnderline(true);
    } else {
        tag_ = 0;
    }
    setFontColor(colorSelect_);
}

void TLabelURL::mouseLeave() {
    if (autoUnderline_ && tag_ == 1) setUnderline(false);
    setFontColor(colorNormal_);
}

void TLabelURL::setUnderline(bool on) {
    LOGFONTW font = font_;
    font.lfUnderline = on ? TRUE : FALSE;
    setFont(font);
}

std::wstring TLabelURL::target() const {
    return typeURL_ == tuMailTo ? L"mailto:" + urlPath_ : urlPath_;
}
