#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QFileDialog>
#include <QProgressBar>
#include <QString>
#include <QWidget>

#include "ui/FileDialog.h"
#include "ui/WidgetDesktop.h"
#include "window/CommandRunner.h"
#include "window/CommandWindow.h"
#include "window/PageFields.h"
#include "window/ProgressScale.h"

namespace Ui {
class TMain;
}

namespace mervaro {

class Dialogs;
class PressLock;
struct OpenedFiles;

// The program's only window: the split page, the join page and the About page. Its runner
// runs the split and join commands, one at a time, beside the window's thread; every box
// and picker goes through dialogs.
class TMain : public QWidget, public CommandWindow {
    Q_OBJECT

public:
    explicit TMain(Dialogs& dialogs, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TMain)
    ~TMain() override;

    // Shows the folder chooser; returns the chosen folder ending in the platform's
    // separator, or the empty text when the user cancels.
    QString ChooseFolder(const QString& title, QFileDialog::Options flags);
    // Fills the pages with files named on the command line and turns to the page that holds
    // them; a set that could not be found is told in the error box, over the shown window.
    void openFiles(const OpenedFiles& opened);

    void showError(const std::string& text) override;
    void showNotice(const std::string& text) override;
    void setControls(const Controls& controls) override;
    void setBarMaximum(Bar bar, std::int64_t maximum) override;
    void setBarPosition(Bar bar, std::int64_t position) override;
    void clearSource() override;

Q_SIGNALS:
    // A command started by a start button has ended and the window takes input again.
    void commandFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();

private:
    SplitFields splitFields() const;
    JoinFields joinFields() const;
    QProgressBar& bar(Bar bar) const;
    ProgressScale& scale(Bar bar);

    const std::unique_ptr<Ui::TMain> ui_;
    Dialogs& dialogs_;
    FileDialog OpenDialog1;
    FileDialog SaveDialog1;
    FileDialog OpenDialog2;
    ProgressScale splitScale_;
    ProgressScale joinScale_;
    PressLock* startButtonLock_ = nullptr;
    WidgetDesktop desktop_;
    // Last, so that a command still running when the window goes stops while every
    // control is there.
    CommandRunner runner_;
};

}  // namespace mervaro
