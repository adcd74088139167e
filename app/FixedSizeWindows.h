#pragma once

#include <QObject>

class QWidget;

namespace mervaro {

// Where Qt draws the title bars itself (Wayland), Qt 6.4 offers a maximize button on every
// window, whatever its flags, and the compositor ends the program when a window it has
// maximized keeps drawing itself at its fixed size. Installed on the application there,
// this lets a fixed-size window that is being maximized take the size the compositor gives
// it for a moment, and then returns it to its own size.
class FixedSizeWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchStates(QWidget* window);
    static void resized(QWidget* window);
};

}  // namespace mervaro
