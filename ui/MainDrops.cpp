#include "ui/MainDrops.h"

#include <string>
#include <vector>

#include <QTimer>

#include "ui/FileDrops.h"
#include "ui_Main.h"
#include "window/CommandWindow.h"
#include "window/JoinListFiles.h"

namespace mervaro {

namespace {

// A file manager hands parts over in its own order (Section1, Section10, …, Section2): the join
// list takes them in number order, which is the order that gives the split file back.
void addToJoinList(Ui::TMain& ui, CommandWindow& window, const QStringList& paths) {
    std::vector<std::string> names;
    for (const QString& path : paths) names.push_back(path.toStdString());
    const JoinListFiles listed = joinListFiles(std::move(names));
    if (listed.error) {
        // Once the drop is over: a box during it would hold the file manager up until closed.
        QTimer::singleShot(0, ui.ListBox1,
                           [&window, error = *listed.error] { window.showError(error); });
        return;
    }
    for (const std::string& name : listed.names) ui.ListBox1->addItem(QString::fromStdString(name));
}

}  // namespace

void acceptFileDrops(Ui::TMain& ui, CommandWindow& window) {
    // The split page takes the first file dropped anywhere on it as its source, its edits
    // included, which would otherwise paste the file's address as text.
    const auto setSource = [&ui](const QStringList& paths) { ui.Edit1->setText(paths.first()); };
    for (QWidget* area : {static_cast<QWidget*>(ui.TabSheet1), static_cast<QWidget*>(ui.Edit1),
                          static_cast<QWidget*>(ui.Edit2), static_cast<QWidget*>(ui.Edit3)})
        new FileDrops(area, ui.Edit1, setSource);
    new FileDrops(ui.ListBox1->viewport(), ui.ListBox1,
                  [&ui, &window](const QStringList& paths) { addToJoinList(ui, window, paths); });
    new FileDrops(ui.Edit4, ui.Edit4,
                  [&ui](const QStringList& paths) { ui.Edit4->setText(paths.first()); });
}

}  // namespace mervaro
