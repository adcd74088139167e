#pragma once

#include <initializer_list>

#include <QObject>

class QAbstractButton;
class QEvent;

namespace mervaro {

// Takes the mouse and key presses away from buttons while locked, without disabling them:
// a start button shows the state its command gives it, and that state must not change
// just because the other command runs.
class PressLock final : public QObject {
public:
    PressLock(std::initializer_list<QAbstractButton*> buttons, QObject* parent);

    void setLocked(bool locked) { locked_ = locked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool locked_ = false;
};

}  // namespace mervaro
