// A notice box of the window's kind, shown on its own until it is closed, with the program's
// guard for fixed-size windows, for a check to press on its title bar under a compositor.
#include <QApplication>
#include <QMessageBox>

#include "app/FixedSizeWindows.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    mervaro::FixedSizeWindows fixedSizeWindows;
    if (QApplication::platformName().startsWith(u"wayland"_s))
        application.installEventFilter(&fixedSizeWindows);
    QMessageBox box(QMessageBox::NoIcon, u"Mervaro"_s, u"Mervaro"_s,
                    QMessageBox::Ok, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.exec();
    return 0;
}
