#include "win32/AccessibleName.h"

namespace mervaro {

void createAccessibleName(HWND page, const ControlDesign& design) {
    for (const AccessibleName& named : kAccessibleNames) {
        if (named.id != design.id) continue;
        // Not WS_VISIBLE: nobody sees it, a screen reader reads it. Its bounds are its
        // control's, where a reader's outline of the label would go.
        CreateWindowExW(0, L"STATIC", named.name, WS_CHILD | SS_LEFT | SS_NOPREFIX, design.left,
                        design.top, design.width, design.height, page, nullptr,
                        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(page, GWLP_HINSTANCE)),
                        nullptr);
    }
}

}  // namespace mervaro
