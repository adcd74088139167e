#include "ui/PressLock.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace mervaro {

namespace {

// Qt has far more kinds of event than a switch over them all could name.
bool pressesAButton(const QEvent& event) {
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick)
        return true;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // Only the keys that press a button: Tab still moves the focus on, and keys the button
    // passes up, such as Ctrl+Tab for the pages, still reach the window.
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Space || key == Qt::Key_Select;
}

}  // namespace

PressLock::PressLock(std::initializer_list<QAbstractButton*> buttons, QObject* parent)
    : QObject(parent) {
    for (QAbstractButton* button : buttons) button->installEventFilter(this);
}

bool PressLock::eventFilter(QObject* watched, QEvent* event) {
    if (locked_ && pressesAButton(*event)) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace mervaro
