#pragma once

namespace mervaro {

// The program's entry in docks and task managers, which read its progress from the
// launcher-entry signal on the session bus. Without a session bus nothing is shown.
class LauncherEntry {
public:
    // fraction from 0 to 1.
    void showProgress(double fraction) const;
    void hideProgress() const;

private:
    void update(double fraction, bool visible) const;
};

}  // namespace mervaro
