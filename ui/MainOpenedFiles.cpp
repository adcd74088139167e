// The pages filled with the files the program was started with.
#include "ui/Main.h"

#include <QDir>

#include "ui_Main.h"
#include "window/OpenedFiles.h"

namespace mervaro {

namespace {

QString shown(const std::string& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

}  // namespace

void TMain::openFiles(const OpenedFiles& opened) {
    if (opened.page == OpenedFiles::Page::split) {
        ui_->Edit1->setText(shown(opened.source));
        ui_->PageControl1->setCurrentWidget(ui_->TabSheet1);
    } else {
        ui_->Edit4->setText(shown(opened.join.destination));
        for (const std::string& source : opened.join.sources) ui_->ListBox1->addItem(shown(source));
        ui_->PageControl1->setCurrentWidget(ui_->TabSheet2);
    }
    if (opened.error) showError(*opened.error);
}

}  // namespace mervaro
