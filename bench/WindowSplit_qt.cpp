// Splits as a user of the window does: builds the window, fills the split page's fields,
// presses its start button and waits for the command's end. Prints the microseconds from
// the press to the end, which bench/run sets against mervaro-cli's whole run.
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "ui/Dialogs.h"
#include "ui/Main.h"

namespace {

// Dismisses every box at once, as a user who has read it would.
class DismissingDialogs final : public mervaro::Dialogs {
public:
    bool failed = false;

    void showError(QWidget*, const QString& text) override {
        failed = true;
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    void showNotice(const QString&) override {}
    std::optional<QString> runFileDialog(QWidget*, const mervaro::FileDialog&) override {
        return std::nullopt;
    }
    QString chooseFolder(QWidget*, const QString&, QFileDialog::Options) override {
        return QString();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: mervaro-window-split SOURCE FOLDER SIZE_KB\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    DismissingDialogs dialogs;
    mervaro::TMain window(dialogs);
    window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::fromLocal8Bit(argv[1]));
    window.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(QString::fromLocal8Bit(argv[2]));
    window.findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QString::fromLocal8Bit(argv[3]));
    QObject::connect(&window, &mervaro::TMain::commandFinished, &application, &QApplication::quit);
    // A user presses the button once the window is on the screen, first drawn.
    window.show();
    QApplication::processEvents();
    const auto pressed = std::chrono::steady_clock::now();
    window.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
    QApplication::exec();
    const auto split = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - pressed);
    std::printf("%lld\n", static_cast<long long>(split.count()));
    return dialogs.failed ? 1 : 0;
}
