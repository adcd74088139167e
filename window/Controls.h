#pragma once

namespace mervaro {

// What of the split and join pages takes input, from a press of a start button to the end of
// its command. Both windows follow it, each in its own way of holding input back.
struct Controls {
    // The fields, the join list and the pickers.
    bool inputs = true;
    // Whether each start button shows enabled.
    bool splitStartEnabled = true;
    bool joinStartEnabled = true;
    // Whether a press reaches a start button. A start button keeps the looks its own command
    // gives it, so while the other command runs it stays enabled but takes no press.
    bool startPresses = true;

    bool operator==(const Controls&) const = default;
};

enum class Stage {
    // No command runs.
    idle,
    // A command runs and its page is at rest: before it starts writing, or once it is done.
    running,
    // A split or a join is writing.
    splitting,
    joining,
};

Controls controlsAt(Stage stage);

}  // namespace mervaro
