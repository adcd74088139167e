#include "ui/MainDrops.h"

#include <string>
#include <vector>

#include "commands/DropOrder.h"
#include "ui/FileDrops.h"
#include "ui_Main.h"

namespace mervaro {

namespace {

// A file manager hands parts over in its own order (Section1, Section10, …, Section2): the join
// list takes them in number order, which is the order that gives the split file back.
QStringList inJoinOrder(const QStringList& paths) {
    std::vector<std::string> names;
    for (const QString& path : paths) names.push_back(path.toStdString());
    QStringList ordered;
    for (const std::string& name : inNumberOrder(std::move(names)))
        ordered.append(QString::fromStdString(name));
    return ordered;
}

}  // namespace

void acceptFileDrops(Ui::TMain& ui) {
    // The split page takes the first file dropped anywhere on it as its source, its edits
    // included, which would otherwise paste the file's address as text.
    const auto setSource = [&ui](const QStringList& paths) { ui.Edit1->setText(paths.first()); };
    for (QWidget* area : {static_cast<QWidget*>(ui.TabSheet1), static_cast<QWidget*>(ui.Edit1),
                          static_cast<QWidget*>(ui.Edit2), static_cast<QWidget*>(ui.Edit3)})
        new FileDrops(area, ui.Edit1, setSource);
    new FileDrops(ui.ListBox1->viewport(), ui.ListBox1,
                  [&ui](const QStringList& paths) { ui.ListBox1->addItems(inJoinOrder(paths)); });
    new FileDrops(ui.Edit4, ui.Edit4,
                  [&ui](const QStringList& paths) { ui.Edit4->setText(paths.first()); });
}

}  // namespace mervaro
