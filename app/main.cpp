#include <csignal>
#include <cstdio>
#include <string_view>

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
#include "VersionNotice.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    // Answered before the application object exists, so it needs no display.
    if (argc > 1 && std::string_view(argv[1]) == "--version") {
        std::fputs("mervaro " MERVARO_VERSION "\n" MERVARO_VERSION_NOTICE, stdout);
        return 0;
    }

    // A part or a destination that is a pipe whose reader has gone fails that command with
    // its reason instead of ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);

    QApplication application(argc, argv);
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
    return QApplication::exec();
}
