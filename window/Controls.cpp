#include "window/Controls.h"

namespace mervaro {

Controls controlsAt(Stage stage) {
    if (stage == Stage::idle) return {};
    // One command at a time: nothing starts another, and nothing it reads changes under it.
    Controls controls{.inputs = false, .startPresses = false};
    controls.splitStartEnabled = stage != Stage::splitting;
    controls.joinStartEnabled = stage != Stage::joining;
    return controls;
}

}  // namespace mervaro
