#pragma once

namespace Ui {
class TMain;
}

namespace mervaro {

// What makes the window's design usable without a mouse or without sight, and from a file
// manager: a focused button presses with Enter as well as Space, the controls without a
// label of their own have accessible names, and files dropped on the split page, the join
// list or the new file's field fill them.
void makeAccessible(Ui::TMain& ui);

}  // namespace mervaro
