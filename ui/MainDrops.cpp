#include "ui/MainDrops.h"

#include "ui/FileDrops.h"
#include "ui_Main.h"

namespace mervaro {

void acceptFileDrops(Ui::TMain& ui) {
    // The split page takes the first file dropped anywhere on it as its source, its edits
    // included, which would otherwise paste the file's address as text.
    const auto setSource = [&ui](const QStringList& paths) { ui.Edit1->setText(paths.first()); };
    for (QWidget* area : {static_cast<QWidget*>(ui.TabSheet1), static_cast<QWidget*>(ui.Edit1),
                          static_cast<QWidget*>(ui.Edit2), static_cast<QWidget*>(ui.Edit3)})
        new FileDrops(area, ui.Edit1, setSource);
    new FileDrops(ui.ListBox1->viewport(), ui.ListBox1,
                  [&ui](const QStringList& paths) { ui.ListBox1->addItems(paths); });
    new FileDrops(ui.Edit4, ui.Edit4,
                  [&ui](const QStringList& paths) { ui.Edit4->setText(paths.first()); });
}

}  // namespace mervaro
