#include "window/FailureText.h"

#include "commands/StopRequest.h"

namespace mervaro {

namespace {

std::string describe(const char* failed, const char* stopped, const Failure& failure) {
    if (failure.operation() == interrupted().operation()) return stopped;
    std::string text = failed;
    // Quoted, so that a name holding a line break or blanks at its ends shows as it is.
    if (!failure.path().empty()) {
        text += '\n';
        text += quoted(failure.path());
    }
    text += '\n';
    text += failure.reason();
    return text;
}

}  // namespace

std::string splitFailureText(const Failure& failure) {
    return describe("Не удалось разбить файл на части.", "Разбиение файла на части прервано.",
                    failure);
}

std::string joinFailureText(const Failure& failure) {
    return describe("Не удалось соединить файлы.", "Соединение файлов прервано.", failure);
}

}  // namespace mervaro
