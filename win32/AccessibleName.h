#pragma once

#include <windows.h>

#include "win32/Design.h"

namespace mervaro {

// Makes the hidden static that names design's control for screen readers, when the design
// gives it no label of its own; called just before the control is made, so that the static
// precedes it.
void createAccessibleName(HWND page, const ControlDesign& design);

}  // namespace mervaro
