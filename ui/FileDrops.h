#pragma once

#include <functional>

#include <QObject>
#include <QStringList>

class QWidget;

namespace mervaro {

// Takes files dropped from a file manager onto an area of the window and hands their paths,
// in the order the file manager gave them, to a receiver, as long as the field they fill
// takes input. Other drops, such as text onto an edit, go on to the widget.
class FileDrops : public QObject {
    Q_OBJECT

public:
    using Receiver = std::function<void(const QStringList& paths)>;

    // Owned by area.
    FileDrops(QWidget* area, QWidget* field, Receiver receiver);
    Q_DISABLE_COPY_MOVE(FileDrops)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* field_;
    Receiver receiver_;
};

}  // namespace mervaro
