/*
 * Forwards the window's desktop requests: progress goes to the launcher entry, sleep to the
 * inhibitor, and activity and attention to the Qt window it refers to; an error and a cleared
 * progress both just hide the entry's progress.
 */
#include "ui/WidgetDesktop.h"

#include <QApplication>
#include <QWidget>

namespace mervaro {

WidgetDesktop::WidgetDesktop(QWidget& window) : window_(window) {}

void WidgetDesktop::showProgress(double fraction) { entry_.showProgress(fraction); }

void WidgetDesktop::showError() { entry_.hideProgress(); }

void WidgetDesktop::clearProgress() { entry_.hideProgress(); }

// hold and release each return at once when already in that state, so repeated calls with the same
// value change nothing.
void WidgetDesktop::keepAwake(bool awake) {
    if (awake)
        sleep_.hold();
    else
        sleep_.release();
}

bool WidgetDesktop::windowActive() const { return window_.isActiveWindow(); }

void WidgetDesktop::askForAttention() { QApplication::alert(&window_); }

}  // namespace mervaro
