#include "win32/Main.h"

#include <algorithm>
#include <utility>

#include <commctrl.h>

#include "win32/AccessibleName.h"
#include "win32/ApplicationTitle.h"
#include "win32/Banner.h"
#include "win32/Dpi.h"
#include "win32/Resources.h"
#include "win32/WindowText.h"

namespace mervaro {

namespace {

constexpr wchar_t kWindowClass[] = L"TMain";
constexpr wchar_t kPageClass[] = L"TMainPage";
// Posted by the runner when it has calls for the window's thread.
constexpr UINT kDeliverCalls = WM_APP + 1;

void registerClasses(HINSTANCE instance, WNDPROC windowProc, WNDPROC pageProc) {
    WNDCLASSEXW window{};
    window.cbSize = sizeof window;
    window.lpfnWndProc = windowProc;
    window.hInstance = instance;
    // Shared icons belong to the system, which frees them with the program.
    window.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ICON1), IMAGE_ICON,
                                                 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    window.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_ICON1),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window.lpszClassName = kWindowClass;
    RegisterClassExW(&window);  // a second window finds the class already there

    WNDCLASSEXW page = window;
    page.lpfnWndProc = pageProc;
    page.hIcon = nullptr;
    page.hIconSm = nullptr;
    page.lpszClassName = kPageClass;
    RegisterClassExW(&page);
}

HWND createChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                 int left, int top, int width, int height, HWND parent, int id, HINSTANCE instance,
                 void* parameter = nullptr) {
    return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, left, top,
                           width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           instance, parameter);
}

// The part size's up-down writes every step into its edit, from the size a page starts with.
void setUpPartSizeUpDown(HWND upDown, HWND edit) {
    SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageW(upDown, UDM_SETRANGE32, kPartSizeMinimum, kPartSizeMaximum);
    SendMessageW(upDown, UDM_SETPOS32, 0, kPartSizeStart);
}

}  // namespace

TMain::TMain(HINSTANCE instance, Dialogs& dialogs, WindowDesktop& desktop)
    : instance_(instance),
      dialogs_(dialogs),
      desktop_(desktop),
      OpenDialog1(FileDialog::Kind::Open, L"Открыть файл для разделения", L"Любые файлы (*.*)"),
      SaveDialog1(FileDialog::Kind::Save, L"", L"Любой файл (*.*)"),
      OpenDialog2(FileDialog::Kind::Open, L"Выбрать файлы для объединения", L"Любые файлы (*.*)"),
      // The pages take input again as the runner puts them back at rest: nothing else waits
      // for the end.
      runner_(
          *this, desktop, [this] { PostMessageW(handle_, kDeliverCalls, 0, 0); }, [] {}) {
    registerClasses(instance, windowProc, pageProc);
    // Fixed size, minimise but no maximise; the client area is the design's, at the
    // primary monitor's resolution, where the window opens.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    dpi_ = systemDpi();
    RECT frame{0, 0, scaled(kClientWidth, dpi_), scaled(kClientHeight, dpi_)};
    adjustWindowRect(frame, style, exStyle, dpi_);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    CreateWindowExW(exStyle, kWindowClass, kApplicationTitle, style, left, top, width, height,
                    nullptr, nullptr, instance, this);
    desktop_.windowCreated(handle_);
    dpi_ = windowDpi(handle_);
    createControls();
    layOut();
}

TMain::~TMain() {
    runner_.stop();
    if (IsWindow(handle_)) DestroyWindow(handle_);
}

HWND TMain::control(ControlId id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

TLabelURL& TMain::link(ControlId id) const { return *links_.at(id); }

LRESULT CALLBACK TMain::windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TMain*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->handle_ = handle;
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TMain*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (!self) return DefWindowProcW(handle, message, wParam, lParam);
    return self->handleMessage(message, wParam, lParam);
}

LRESULT CALLBACK TMain::pageProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(
            handle, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<TMain*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (!self) return DefWindowProcW(handle, message, wParam, lParam);
    return self->handlePageMessage(handle, message, wParam, lParam);
}

LRESULT TMain::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == taskbarButtonCreated_) {
        desktop_.taskbarButtonCreated();
        return 0;
    }
    switch (message) {
        case kDeliverCalls:
            runner_.deliver();
            return 0;
        case WM_DPICHANGED:
            dpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            if (notice->idFrom == PageControl1 && notice->code == TCN_SELCHANGE)
                showPage(static_cast<int>(SendMessageW(notice->hwndFrom, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
        case WM_CLOSE:
            // The window goes at once; a running command is asked to stop and the window is
            // destroyed, which ends the program, once it has, with no box: a copy under way
            // finishes its part or source first, and a wait for a pipe nobody writes to ends
            // there.
            ShowWindow(handle_, SW_HIDE);
            runner_.stop();
            DestroyWindow(handle_);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT TMain::handlePageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) command(LOWORD(wParam));
            return 0;
        case WM_DROPFILES:
            takeDroppedFiles(page, reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_CTLCOLORSTATIC:
            if (const TLabelURL* label = TLabelURL::fromHandle(reinterpret_cast<HWND>(lParam)))
                return reinterpret_cast<LRESULT>(label->paintColors(reinterpret_cast<HDC>(wParam)));
            break;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(page, &paint);
            paintBevels(page, dc);
            EndPaint(page, &paint);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(page, message, wParam, lParam);
}

void TMain::createControls() {
    HWND pages = createChild(0, WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                             kPageControlBounds.left, kPageControlBounds.top,
                             kPageControlBounds.right - kPageControlBounds.left,
                             kPageControlBounds.bottom - kPageControlBounds.top, handle_,
                             PageControl1, instance_);
    controls_[PageControl1] = pages;
    SendMessageW(pages, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    createPages();
    for (const ControlDesign& design : kControls) createControl(design);
    for (const LinkDesign& design : kLinks) {
        TLabelURL& label = *links_.at(design.id);
        label.setURLPath(design.urlPath);
        label.setTypeURL(design.typeURL);
    }
    acceptFileDrops();
    showPage(0);
}

void TMain::createPages() {
    const HWND pages = controls_[PageControl1];
    WPARAM index = 0;
    for (const PageDesign& design : kPages) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(design.caption);
        SendMessageW(pages, TCM_INSERTITEMW, index++, reinterpret_cast<LPARAM>(&item));
    }
    // A page fills the page control's display area, below the tabs.
    RECT area{};
    GetClientRect(pages, &area);
    SendMessageW(pages, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (const PageDesign& design : kPages) {
        const HWND page = CreateWindowExW(
            WS_EX_CONTROLPARENT, kPageClass, design.name, WS_CHILD | WS_CLIPCHILDREN, area.left,
            area.top, area.right - area.left, area.bottom - area.top, pages,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), instance_, this);
        SendMessageW(page, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        controls_[design.id] = page;
    }
}

void TMain::createControl(const ControlDesign& design) {
    const HWND page = controls_.at(design.page);
    createAccessibleName(page, design);
    HWND created = nullptr;
    HFONT font = font_.get();
    const auto child = [&](DWORD exStyle, const wchar_t* className, DWORD style) {
        return createChild(exStyle, className, design.text, style, design.left, design.top,
                           design.width, design.height, page, design.id, instance_);
    };
    switch (design.kind) {
        case ControlKind::Label:
            created = child(0, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX);
            break;
        case ControlKind::Edit:
            created = child(WS_EX_CLIENTEDGE, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL);
            break;
        case ControlKind::BoldButton:
            font = boldFont_.get();
            [[fallthrough]];
        case ControlKind::Button:
            created = child(0, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
            break;
        case ControlKind::UpDown:
            // Placed where the design puts it, beside its edit rather than over it; the
            // edit's own arrow keys step it, and every step writes the position there.
            created = child(0, UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS);
            setUpPartSizeUpDown(created, controls_.at(Edit3));
            break;
        case ControlKind::ProgressBar:
            created = child(0, PROGRESS_CLASSW, 0);
            break;
        case ControlKind::ListBox:
            created = child(WS_EX_CLIENTEDGE, L"LISTBOX",
                            WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
            SendMessageW(created, LB_SETITEMHEIGHT, 0, 13);
            break;
        case ControlKind::Picture:
            // The control sizes itself to the picture; without one it stays empty.
            created = child(0, L"STATIC", SS_BITMAP);
            SendMessageW(created, STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(banner_.get()));
            break;
        case ControlKind::Bevel:
            // A bevel is drawn by its page, as a line; it is no window.
            return;
        case ControlKind::Link:
            createLink(design, page);
            return;
    }
    SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    controls_[design.id] = created;
}

void TMain::createLink(const ControlDesign& design, HWND page) {
    const RECT bounds{design.left, design.top, design.left + design.width,
                      design.top + design.height};
    auto label = std::make_unique<TLabelURL>(page, design.id, bounds);
    label->setFont(designFont(FW_NORMAL, dpi_));
    label->setCaption(design.text);
    label->setColorNormal(RGB(0, 0, 0));
    label->setColorSelect(GetSysColor(COLOR_HOTLIGHT));
    label->setColorClick(RGB(0, 0, 0xFF));
    label->setFontColor(label->colorNormal());
    controls_[design.id] = label->handle();
    links_[design.id] = std::move(label);
}

void TMain::showPage(int index) {
    SendMessageW(controls_.at(PageControl1), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    for (int page = 0; page < static_cast<int>(std::size(kPages)); ++page)
        ShowWindow(controls_.at(kPages[page].id), page == index ? SW_SHOW : SW_HIDE);
}

// A bevel of the bottom-line kind: a lowered line along its bottom edge.
void TMain::paintBevels(HWND page, HDC dc) const {
    for (const ControlDesign& design : kControls) {
        if (design.kind != ControlKind::Bevel || controls_.at(design.page) != page) continue;
        const int line = scaled(1, dpi_);
        const int left = scaled(design.left, dpi_);
        const int right = scaled(design.left + design.width, dpi_);
        const int bottom = scaled(design.top + design.height, dpi_);
        RECT shadow{left, bottom - 2 * line, right, bottom - line};
        RECT highlight{left, bottom - line, right, bottom};
        FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
        FillRect(dc, &highlight, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    }
}

bool TMain::translateDialogMessage(MSG& message) {
    if (message.hwnd != handle_ && !IsChild(handle_, message.hwnd)) return false;
    if (inputHeldBack(message)) return true;
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB) {
        if (GetKeyState(VK_CONTROL) < 0) {
            // Ctrl+Tab turns the pages, as in a page control.
            const HWND pages = controls_.at(PageControl1);
            const int count = static_cast<int>(std::size(kPages));
            const int current = static_cast<int>(SendMessageW(pages, TCM_GETCURSEL, 0, 0));
            const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
            SendMessageW(pages, TCM_SETCURFOCUS, static_cast<WPARAM>((current + step) % count), 0);
        } else {
            moveFocus(GetKeyState(VK_SHIFT) < 0);
        }
        return true;
    }
    // Enter presses the focused push button, which stands in for a default one.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
        (SendMessageW(message.hwnd, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
        SendMessageW(message.hwnd, BM_CLICK, 0, 0);
        return true;
    }
    return IsDialogMessageW(handle_, &message) != FALSE;
}

// The page control comes first in the window's tab order, then the shown page's
// controls in theirs.
void TMain::moveFocus(bool backwards) {
    std::vector<const ControlDesign*> order;
    const HWND pages = controls_.at(PageControl1);
    const int current = static_cast<int>(SendMessageW(pages, TCM_GETCURSEL, 0, 0));
    for (const ControlDesign& design : kControls)
        if (design.page == kPages[current].id && design.tabOrder >= 0) order.push_back(&design);
    std::sort(order.begin(), order.end(), [](const ControlDesign* a, const ControlDesign* b) {
        return a->tabOrder < b->tabOrder;
    });
    std::vector<HWND> stops{pages};
    for (const ControlDesign* design : order) {
        const HWND stop = controls_.at(design->id);
        if ((GetWindowLongW(stop, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(stop))
            stops.push_back(stop);
    }
    const auto at = std::find(stops.begin(), stops.end(), GetFocus());
    std::size_t index = at == stops.end() ? 0 : static_cast<std::size_t>(at - stops.begin());
    index = at == stops.end() ? 0
            : backwards       ? (index + stops.size() - 1) % stops.size()
                              : (index + 1) % stops.size();
    SetFocus(stops[index]);
    if (SendMessageW(stops[index], WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(stops[index], EM_SETSEL, 0, -1);
}

void TMain::command(int id) {
    // A button the user cannot press reports nothing.
    const HWND button = control(static_cast<ControlId>(id));
    if (!button || !IsWindowEnabled(button)) return;
    switch (id) {
        case BitBtn1:
            BitBtn1Click();
            break;
        case BitBtn2:
            BitBtn2Click();
            break;
        case BitBtn3:
            BitBtn3Click();
            break;
        case BitBtn4:
            BitBtn4Click();
            break;
        case BitBtn5:
            BitBtn5Click();
            break;
        case BitBtn6:
            BitBtn6Click();
            break;
        case BitBtn7:
            BitBtn7Click();
            break;
        case BitBtn8:
            BitBtn8Click();
            break;
        default:
            break;
    }
}

void TMain::waitForCommand() {
    MSG message;
    while (commandRunning() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (translateDialogMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// While a command runs, the fields, the list and the buttons of both pages take no input,
// though they keep their looks: the start buttons show the states their commands give them,
// and the fields show what the command works on in their usual colours. Pages still turn,
// Tab still moves, and the About page's links still work.
bool TMain::inputHeldBack(const MSG& message) const {
    const bool mouse = (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) ||
                       (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCXBUTTONDBLCLK);
    // System keys (Alt+F4, the system menu) still reach the window.
    const bool keyboard = (message.message == WM_KEYDOWN || message.message == WM_KEYUP ||
                           message.message == WM_CHAR || message.message == WM_DEADCHAR) &&
                          message.wParam != VK_TAB;
    if (!mouse && !keyboard) return false;
    const bool start = message.hwnd == control(BitBtn3) || message.hwnd == control(BitBtn8);
    if (start ? inputs_.startPresses : inputs_.inputs) return false;
    for (const ControlId page : {TabSheet1, TabSheet2})
        if (IsChild(control(page), message.hwnd)) return true;
    return false;
}

}  // namespace mervaro
