#pragma once

namespace Ui {
class TMain;
}

namespace mervaro {

// What makes the window's design usable without a mouse or without sight: a focused button
// presses with Enter as well as Space, and the controls without a label of their own have
// accessible names.
void makeAccessible(Ui::TMain& ui);

}  // namespace mervaro
