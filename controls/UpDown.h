#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace mervaro {

// A pair of up and down arrows bound to a line edit: each step writes the position into
// the edit as text, with the locale's thousands separators. The position never wraps
// around, and the Up and Down keys step it while the edit has focus.
class TUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Min READ minimum WRITE setMin)
    Q_PROPERTY(int Max READ maximum WRITE setMax)
    Q_PROPERTY(int Position READ position WRITE setPosition)
    Q_PROPERTY(int Increment READ increment WRITE setIncrement)

public:
    explicit TUpDown(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TUpDown)
    ~TUpDown() override;

    int minimum() const { return minimum_; }
    void setMin(int minimum);
    int maximum() const { return maximum_; }
    void setMax(int maximum);
    int position() const { return position_; }
    // Kept inside the range; the associated edit shows the result.
    void setPosition(int position);
    int increment() const { return increment_; }
    void setIncrement(int increment);

    QLineEdit* associate() const;
    void setAssociate(QLineEdit* edit);

    // One step up or down, as a click on an arrow does.
    void stepUp();
    void stepDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);
    void writeAssociate();

    QToolButton* const up_;
    QToolButton* const down_;
    QPointer<QLineEdit> associate_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    int increment_ = 1;
};

}  // namespace mervaro
