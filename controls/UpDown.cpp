#include "controls/UpDown.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace mervaro {

namespace {

void prepareArrowButton(QToolButton* button, Qt::ArrowType arrow) {
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The arrows leave the focus where it is, in the edit they are bound to.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

}  // namespace

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    prepareArrowButton(up_, Qt::UpArrow);
    prepareArrowButton(down_, Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &TUpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &TUpDown::stepDown);
}

TUpDown::~TUpDown() = default;

void TUpDown::setMin(int minimum) { minimum_ = minimum; }

void TUpDown::setMax(int maximum) { maximum_ = maximum; }

void TUpDown::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    writeAssociate();
}

void TUpDown::setIncrement(int increment) { increment_ = increment; }

QLineEdit* TUpDown::associate() const { return associate_; }

void TUpDown::setAssociate(QLineEdit* edit) {
    if (associate_) associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_) associate_->installEventFilter(this);
    writeAssociate();
}

void TUpDown::stepUp() { step(increment_); }

void TUpDown::stepDown() { step(-increment_); }

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // The type first: while the edit is being destroyed it still sends events, and comparing
    // it with the guarded pointer would treat a half-destroyed object as an edit.
    if (event->type() == QEvent::KeyPress && watched == associate_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up) {
            stepUp();
            return true;
        }
        if (key == Qt::Key_Down) {
            stepDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::step(int delta) {
    if (associate_) {
        // A number typed into the edit is where the step starts from, as long as it lies
        // in the range; other text is ignored and the step starts from the position.
        bool isNumber = false;
        const int typed = locale().toInt(associate_->text(), &isNumber);
        if (isNumber && typed >= minimum_ && typed <= maximum_) position_ = typed;
    }
    const auto next =
        static_cast<int>(std::clamp<qint64>(qint64{position_} + delta, minimum_, maximum_));
    // At either end a step changes nothing, not even the edit's text.
    if (next != position_) setPosition(next);
}

void TUpDown::writeAssociate() {
    if (associate_) associate_->setText(locale().toString(position_));
}

}  // namespace mervaro
