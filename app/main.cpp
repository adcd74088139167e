#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDirIterator>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/FixedSizeWindows.h"
#include "ui/Main.h"
#include "ui/QtDialogs.h"
#include "window/OpenedFiles.h"
#include "window/StartArguments.h"
#include "window/StartReply.h"

using namespace Qt::StringLiterals;

namespace {

mervaro::StartArguments startArguments(int argc, char** argv) {
    return mervaro::readStartArguments(std::vector<std::string>(argv + 1, argv + argc));
}

// Prints the help, the version or what was wrong; returns the exit status.
int print(const mervaro::StartReply& reply) {
    std::FILE* stream = reply.error ? stderr : stdout;
    std::fputs(reply.text.c_str(), stream);
    // Help that never arrived, in a full file or a closed pipe, is no success.
    return std::fflush(stream) == 0 && !std::ferror(stream) ? reply.status : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Help and the version are answered before the application object exists, so they need
    // no display.
    const mervaro::StartArguments early = startArguments(argc, argv);
    if (early.action == mervaro::StartArguments::Action::help ||
        early.action == mervaro::StartArguments::Action::version)
        return print(*mervaro::replyWithoutWindow(early));

    // A part or a destination that is a pipe whose reader has gone fails that command with
    // its reason instead of ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);

    // Qt takes its own options (-platform, -style, …) out of the arguments here; the rest
    // are the program's.
    QApplication application(argc, argv);
    const mervaro::StartArguments arguments = startArguments(argc, argv);
    if (const std::optional<mervaro::StartReply> reply = mervaro::replyWithoutWindow(arguments))
        return print(*reply);
    mervaro::FixedSizeWindows fixedSizeWindows;
    if (QApplication::platformName().startsWith(u"wayland"_s))
        application.installEventFilter(&fixedSizeWindows);
    // The application's title: the taskbar's name for the program and every notice box's
    // caption. Only the name is set: an explicit display name would be appended to every
    // window title on Linux.
    QApplication::setApplicationName(u"Mervaro"_s);
    // The icon rendered at every size the build made, so that no size is scaled from another.
    QIcon icon;
    for (QDirIterator sizes(u":/icons"_s); sizes.hasNext();) icon.addFile(sizes.next());
    QApplication::setWindowIcon(icon);

    // Qt's own dialog texts in the user's language, as the system's dialogs would have them.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(), u"qtbase"_s, u"_"_s,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    // The design's font is absent outside Windows; fonts of the same widths keep every
    // caption inside its control.
    QFont::insertSubstitutions(u"MS Sans Serif"_s, {u"Microsoft Sans Serif"_s, u"Arial"_s,
                                                    u"Liberation Sans"_s, u"Nimbus Sans"_s});

    mervaro::QtDialogs dialogs;
    // Destroyed once the loop has ended: a command that was running when the window was
    // closed finishes then, before the program ends.
    mervaro::TMain Main(dialogs);
    Main.show();
    if (const std::optional<mervaro::OpenedFiles> opened = mervaro::openedFiles(arguments))
        Main.openFiles(*opened);
    return QApplication::exec();
}
