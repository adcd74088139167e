/*
 * Decides whether the program answers in text and exits instead of opening its window. Help and
 * version go to standard output with status 0. A misuse goes to standard error with status 2, its
 * problem line and a pointer to --help. Open yields nothing, so the window opens.
 */
#include "window/StartReply.h"

#include "Version.h"

namespace mervaro {

namespace {

// As the command line's: 2 for arguments that make no sense.
constexpr int kMisused = 2;

// Printed as it is for both --help and -h. It describes the same rules that openedFiles and
// readStartArguments declare.
constexpr char kHelp[] =
    "Использование:\n"
    "  mervaro [ФАЙЛ]...\n"
    "  mervaro --split ФАЙЛ\n"
    "Открывает окно Mervaro.\n"
    "Часть (…Section1.mvr, …Section2.mvr, …) открывает страницу объединения со всеми\n"
    "частями своего набора по порядку номеров. Если рядом лежит файл контрольных сумм\n"
    "набора (…Section.sha256), в нём ровно его части, а новый файл предлагается рядом\n"
    "с частями под именем исходного, если файла с таким именем там нет.\n"
    "Другой файл открывает страницу разделения с этим файлом.\n"
    "Несколько файлов попадают в список объединения, части одного набора по порядку\n"
    "номеров. Ничего не записывается, пока не нажата кнопка начала.\n"
    "\n"
    "Параметры:\n"
    "      --split ФАЙЛ  открыть страницу разделения с этим файлом, даже если это часть\n"
    "  -h, --help        показать эту справку и выйти\n"
    "      --version     показать версию и выйти\n"
    "  --                конец параметров: дальше только имена файлов\n"
    "Длинный параметр можно сократить до любого его начала.\n"
    "Без окна файлы разделяет и объединяет mervaro-cli.\n"
    "\n"
    "Код возврата: 0, когда окно закрыто; 2 при неверных параметрах.\n";

}  // namespace

std::optional<StartReply> replyWithoutWindow(const StartArguments& arguments) {
    switch (arguments.action) {
        case StartArguments::Action::open:
            return std::nullopt;
        case StartArguments::Action::help:
            return StartReply{kHelp, false, 0};
        case StartArguments::Action::version:
            // Adjacent literals join at compile time, so MERVARO_VERSION and
            // MERVARO_VERSION_NOTICE from Version.h must be string literals. The version line ends
            // with a newline, and the notice follows it unchanged.
            return StartReply{"mervaro " MERVARO_VERSION "\n" MERVARO_VERSION_NOTICE, false, 0};
        case StartArguments::Action::misuse:
            // problem is one line with no newline of its own. The reply prefixes the program's
            // name, ends the line, and adds a second line pointing to the help.
            return StartReply{"mervaro: " + arguments.problem + "\nПодробнее: 'mervaro --help'.\n",
                              true, kMisused};
    }
    // Reached only for a value outside the enum's four actions, which opens the window as if no
    // option were given.
    return std::nullopt;
}

}  // namespace mervaro
