#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <windows.h>

#include "win32/GdiObject.h"

// A label that behaves like a link: it takes the hover colour and underlines itself under the
// mouse, and a left click hands its address, as a web or mail address, to the shell; Tab
// reaches it, and Enter or Space then opens it too. It is a static control of the system,
// subclassed; its parent asks it for its colours.
class TLabelURL {
public:
    // How a click opens URLPath.
    enum TTypeURL : std::uint8_t {
        tuMailTo = 0,  // a new mail to the address: "mailto:" + URLPath
        tuURL = 1,     // URLPath as it stands
    };

    // Receives what a click opens; the default hands it to the shell.
    using Opener = std::function<void(HWND owner, const std::wstring& target)>;

    // Every real label gets its address from the design; this one only fills a fresh label.
    static constexpr wchar_t defaultURLPath[] = L"https://example.org/mervaro/";

    // Creates the label as a child of parent, at bounds in parent's client coordinates.
    TLabelURL(HWND parent, int id, const RECT& bounds);
    ~TLabelURL();
    TLabelURL(const TLabelURL&) = delete;
    TLabelURL& operator=(const TLabelURL&) = delete;

    // The label that handle belongs to, or null when it is no TLabelURL.
    static TLabelURL* fromHandle(HWND handle);

    HWND handle() const { return handle_; }
    std::wstring caption() const;
    void setCaption(const std::wstring& caption);
    const LOGFONTW& font() const { return font_; }
    void setFont(const LOGFONTW& font);
    COLORREF fontColor() const { return fontColor_; }
    void setFontColor(COLORREF color);
    HCURSOR cursor() const { return cursor_; }

    const std::wstring& urlPath() const { return urlPath_; }
    void setURLPath(std::wstring path) { urlPath_ = std::move(path); }
    TTypeURL typeURL() const { return typeURL_; }
    void setTypeURL(TTypeURL type) { typeURL_ = type; }
    bool autoUnderline() const { return autoUnderline_; }
    void setAutoUnderline(bool on) { autoUnderline_ = on; }
    COLORREF colorNormal() const { return colorNormal_; }
    void setColorNormal(COLORREF color) { colorNormal_ = color; }
    COLORREF colorSelect() const { return colorSelect_; }
    void setColorSelect(COLORREF color) { colorSelect_ = color; }
    COLORREF colorClick() const { return colorClick_; }
    void setColorClick(COLORREF color) { colorClick_ = color; }
    // 1 while the underline under the mouse is one this label added itself, else 0.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    void setOpener(Opener opener) { opener_ = std::move(opener); }

    // The parent's answer to WM_CTLCOLORSTATIC for this label: sets up dc and returns the
    // background brush.
    HBRUSH paintColors(HDC dc) const;

private:
    static LRESULT CALLBACK subclassProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The pointer came onto the label: it is told when the pointer leaves.
    void pointerMoved();
    // Enter and Space open the link.
    static bool opensOn(WPARAM key);
    LRESULT paint(WPARAM wParam, LPARAM lParam);
    void mouseEnter();
    void mouseLeave();
    void setUnderline(bool on);
    std::wstring target() const;

    HWND handle_ = nullptr;
    LOGFONTW font_{};
    mervaro::GdiObject<HFONT> fontObject_;
    COLORREF fontColor_ = 0;
    HCURSOR cursor_ = nullptr;
    std::wstring urlPath_;
    TTypeURL typeURL_ = tuURL;
    bool autoUnderline_ = true;
    COLORREF colorNormal_ = RGB(0x00, 0x00, 0x80);  // navy
    COLORREF colorSelect_ = RGB(0x00, 0x00, 0xFF);  // blue
    COLORREF colorClick_ = RGB(0xFF, 0x00, 0x00);   // red
    int tag_ = 0;
    // Whether the pointer is over the label as the label last saw it: the system tells of
    // arrivals only through moves, and of departures once it was asked to track them.
    bool pointerInside_ = false;
    Opener opener_;
};
