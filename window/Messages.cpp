/*
 * Builds the Russian sentences the windows show. reasonText maps each Reason to a sentence, using
 * the system's wording for system errors and handing the set's checksum, part and recovery reasons
 * to setReasonText. describe joins a headline, the quoted path and that reason, one per line. The
 * three failure texts differ only in the headlines they pass and in whether a typed part size
 * reaches reasonText.
 */
#include "window/Messages.h"

#include "engine/text/Quoted.h"
#include "window/SetReasons.h"

namespace mervaro {

std::string splitFieldsMissingText() { return "Некоторые поля не заполнены!"; }

std::string joinInputMissingText() {
    return "Не выбраны файлы для объединения или не указан конечный файл!";
}

std::string partLargerThanSourceText() {
    return "Размер получаемых блоков не может быть больше размера файла";
}

// The source and part size are inserted as given, so the notice repeats the user's typed kilobytes
// rather than a parsed number.
std::string splitDoneText(std::string_view source, std::int64_t parts, std::string_view partSize) {
    return "Выбранный файл " + std::string(source) + " успешно разбит на " + std::to_string(parts) +
           " част(и/ей) по " + std::string(partSize) + " кб";
}

std::string joinDoneText(std::string_view destination, bool inPlace) {
    std::string text = "Соединение файла произошло успешно. В результате образован файл: " +
                       std::string(destination);
    // The in-place sentence is appended after the file name, before which the base text has no
    // closing full stop.
    if (inPlace)
        text +=
            ". Он записан поверх прежнего на его месте: новый файл не сохранил бы его другие "
            "имена, владельца или папку";
    return text;
}

std::string partsRebuiltText(const std::vector<std::int64_t>& parts) {
    // Numbers are joined with a comma and a blank, so parts {2, 5} give "2, 5".
    std::string numbers;
    for (const std::int64_t part : parts)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(part);
    // Exactly one part takes the singular wording; any other count takes the plural.
    if (parts.size() == 1)
        return "Часть " + numbers + " восстановлена по данным для восстановления.";
    return "Части " + numbers + " восстановлены по данным для восстановления.";
}

std::string reasonText(const Failure& failure, std::string_view partSize) {
    switch (failure.reason) {
        case Reason::system:
            // A system error is prefixed for flush and remove, so the user learns which step
            // failed. Any other operation gets the system's words alone.
            if (failure.operation == Operation::flush)
                return "Записанное не удалось сохранить на устройстве: " +
                       systemReason(failure.systemCode);
            if (failure.operation == Operation::remove)
                return "Прежний файл контрольных сумм не удалось удалить: " +
                       systemReason(failure.systemCode);
            return systemReason(failure.systemCode);
        case Reason::notUnicode:
            return "Имя не записано в кодировке UTF-8";
        case Reason::deviceName:
            return "Это имя Windows оставляет за устройством";
        case Reason::sizeUnknown:
            return "Размер файла нельзя узнать, не прочитав его";
        case Reason::nothingStored:
            return "Не удалось записать ни одного байта";
        case Reason::endedEarly:
            return "Файл закончился раньше, чем указывал его размер";
        case Reason::partSizeNotANumber:
            // partSize is the text as typed, quoted so that blanks or odd characters show.
            return "Размер части " + quoted(partSize) +
                   " не является целым числом от -2147483648 до 2147483647";
        case Reason::partSizeTooSmall:
            return "Размером части в 0 кб или меньше файл не разбить";
        case Reason::isTheSource:
            return "Это и есть разбиваемый файл";
        case Reason::danglingLink:
            return "Это символическая ссылка, которая никуда не ведёт: через неё файл не "
                   "создаётся";
        case Reason::notRegularFile:
            return "Это не обычный файл, а канал или устройство";
        case Reason::isAnEarlierPart:
            return "Это тот же файл, что и записанная раньше часть " + quoted(failure.detail);
        case Reason::isASource:
            return "Это один из соединяемых файлов";
        case Reason::noRoom:
            return "Недостаточно места: нужно записать " + std::to_string(failure.item) +
                   " байт, а свободно " + std::to_string(failure.available);
        // Integer division rounds down, so the suggested size stays within the limit. For example,
        // item 4294967295 gives 4194303 kb.
        case Reason::partTooLargeForFileSystem:
            // The window's part size counts whole kilobytes.
            return "Файловая система не хранит файлов размером с часть: подойдут части не "
                   "больше " +
                   std::to_string(failure.item / 1024) + " кб";
        case Reason::fileTooLargeForFileSystem:
            return "Файловая система не хранит файлов больше " + std::to_string(failure.item) +
                   " байт";
        case Reason::isAPartOfTheSet:
            return "Это часть " + std::to_string(failure.item) +
                   " соединяемого набора, она была бы потеряна. Видимо, конечный файл не указан";
        case Reason::namesAPartOfTheSet:
            return "Это стало бы частью " + std::to_string(failure.item) +
                   " соединяемого набора, какой не делало ни одно разбиение. Видимо, конечный "
                   "файл не указан";
        case Reason::isAFileOfTheSet:
            return "Это файл контрольных сумм соединяемого набора, он был бы потерян. Видимо, "
                   "конечный файл не указан";
        case Reason::interrupted:
            return "Команда прервана";
        case Reason::recoveryTooManyParts:
            return "Данные для восстановления PAR2 охватывают не больше " +
                   std::to_string(failure.item) + " частей";
        case Reason::changedWhileSplit:
            return "Часть " + std::to_string(failure.item) +
                   " не совпала с прочитанным из источника раньше: источник менялся во время "
                   "разбиения";
        case Reason::notRereadable:
            return "Контрольную сумму не посчитать: ни читаемый, ни записываемый файл нельзя "
                   "прочитать ещё раз";
        // Each of these reasons is worded by setReasonText, which gets the whole Failure and so
        // its fields too.
        case Reason::checksumLineMalformed:
        case Reason::checksumNameNotPlain:
        case Reason::checksumLineTooLong:
        case Reason::checksumTooManyLines:
        case Reason::checksumSecondWhole:
        case Reason::partsOfTwoSets:
        case Reason::partSkipped:
        case Reason::setFileListed:
        case Reason::checksumNotThePart:
        case Reason::noChecksumFile:
        case Reason::checksumNameUnwritable:
        case Reason::checksumCountDiffers:
        case Reason::partDamaged:
        case Reason::wholeDamaged:
        case Reason::noParts:
        case Reason::partMissing:
        case Reason::partIsLink:
        case Reason::partNotRegularFile:
        case Reason::partsFollowShortPart:
        case Reason::partLongerThanFirst:
        case Reason::lastPartEmpty:
        case Reason::noRecoveryData:
        case Reason::recoveryDataIncomplete:
        case Reason::recoveryDataMalformed:
        case Reason::recoveryNameNotPlain:
        case Reason::tooManyLost:
            return setReasonText(failure);
    }
    // Reached only for a reason value outside the cases listed, which gets an empty text.
    return {};
}

namespace {

std::string describe(const char* failed, const char* stopped, const Failure& failure,
                     std::string_view partSize) {
    // A stopped command gets the stopped headline alone, with no path or reason lines.
    if (failure.reason == Reason::interrupted) return stopped;
    std::string text = failed;
    // Quoted, so that a name holding a line break or blanks at its ends shows as it is.
    if (!failure.path.empty()) {
        text += '\n';
        text += quoted(failure.path);
    }
    text += '\n';
    text += reasonText(failure, partSize);
    return text;
}

}  // namespace

// Only the split passes the typed part size, which only partSizeNotANumber uses.
std::string splitFailureText(const Failure& failure, std::string_view partSize) {
    return describe("Не удалось разбить файл на части.", "Разбиение файла на части прервано.",
                    failure, partSize);
}

std::string joinFailureText(const Failure& failure) {
    // An empty part size is passed, as no join reason quotes one.
    return describe("Не удалось соединить файлы.", "Соединение файлов прервано.", failure, {});
}

std::string listFailureText(const Failure& failure) {
    // The same sentence serves as both headlines, so a refused list reads alike whether or not it
    // was interrupted.
    return describe("Файлы не добавлены в список для объединения.",
                    "Файлы не добавлены в список для объединения.", failure, {});
}

}  // namespace mervaro
