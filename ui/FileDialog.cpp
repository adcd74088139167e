#include "ui/FileDialog.h"

#include <optional>
#include <utility>

#include "ui/Dialogs.h"

namespace mervaro {

using namespace Qt::StringLiterals;

FileDialog::FileDialog(QFileDialog::AcceptMode acceptMode, QString title,
                       const QString& filterDescription)
    : acceptMode_(acceptMode),
      title_(std::move(title)),
      // Qt matches names against the patterns in the last brackets and, with
      // HideNameFilterDetails, shows the text before them. "*.*" in the description is
      // what users read; "*" is what matches every file on every platform, names without
      // a dot included.
      filter_(filterDescription + u" (*)"_s) {}

bool FileDialog::execute(Dialogs& dialogs, QWidget* parent) {
    const std::optional<QString> chosen = dialogs.runFileDialog(parent, *this);
    if (!chosen) return false;
    fileName_ = *chosen;
    return true;
}

}  // namespace mervaro
