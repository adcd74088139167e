#pragma once

namespace Ui {
class TMain;
}

namespace mervaro {

class CommandWindow;

// Files dropped from a file manager on the split page, the join list or the new file's field
// fill them; a drop the join list does not take is told in the window's error box.
void acceptFileDrops(Ui::TMain& ui, CommandWindow& window);

}  // namespace mervaro
