#pragma once

namespace Ui {
class TMain;
}

namespace mervaro {

// Files dropped from a file manager on the split page, the join list or the new file's field
// fill them.
void acceptFileDrops(Ui::TMain& ui);

}  // namespace mervaro
