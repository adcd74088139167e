#include "app/FixedSizeWindows.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace mervaro {

namespace {

// The size a window had before it was let go for the compositor's maximized one.
constexpr char kOwnSize[] = "mervaroOwnSize";
constexpr char kWatched[] = "mervaroStatesWatched";

bool isFixed(const QWidget* window) { return window->minimumSize() == window->maximumSize(); }

}  // namespace

bool FixedSizeWindows::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (window && window->isWindow()) {
        if (event->type() == QEvent::Show) watchStates(window);
        if (event->type() == QEvent::Resize) resized(window);
    }
    return false;
}

// The title bar asks for the maximized state before the compositor answers with its size:
// the window must be free to take that size by the time the answer arrives.
void FixedSizeWindows::watchStates(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (!handle || handle->property(kWatched).toBool()) return;
    handle->setProperty(kWatched, true);
    connect(handle, &QWindow::windowStateChanged, window, [window](Qt::WindowState state) {
        if (state != Qt::WindowMaximized || !isFixed(window)) return;
        window->setProperty(kOwnSize, window->size());
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    });
}

// Once maximized, the window asks to be restored; once restored to its own size, it is
// fixed at that size again. Both wait for the event being handled to end.
void FixedSizeWindows::resized(QWidget* window) {
    const QVariant ownSize = window->property(kOwnSize);
    if (!ownSize.isValid()) return;
    if (window->isMaximized() && window->size() != ownSize.toSize()) {
        QTimer::singleShot(0, window, &QWidget::showNormal);
    } else if (!window->isMaximized() && window->size() == ownSize.toSize()) {
        QTimer::singleShot(0, window, [window, size = ownSize.toSize()] {
            window->setProperty(kOwnSize, QVariant());
            window->setFixedSize(size);
        });
    }
}

}  // namespace mervaro
