#include "ui/FileDrops.h"

#include <utility>

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace mervaro {

namespace {

// The dropped files as the pickers would write them; nothing when anything dropped is not
// a local file, as a web address or text is no file to split or join.
QStringList droppedFiles(const QMimeData* data) {
    QStringList paths;
    if (!data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        paths.append(QDir::toNativeSeparators(url.toLocalFile()));
    }
    return paths;
}

}  // namespace

FileDrops::FileDrops(QWidget* area, QWidget* field, Receiver receiver)
    : QObject(area), field_(field), receiver_(std::move(receiver)) {
    area->setAcceptDrops(true);
    area->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList paths = droppedFiles(drop->mimeData());
    if (paths.isEmpty()) return false;
    if (!field_->isEnabled()) {
        drop->ignore();
        return true;
    }
    // The file manager keeps its files: the drop is taken as a copy of their names.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) receiver_(paths);
    return true;
}

}  // namespace mervaro
