/*
 * Builds the Russian text for failures that concern a set of parts or its checksum file, with one
 * case per reason. Each case fills in the part number, line number, checksums or names the Failure
 * carries, and names are shown through quoted. Every other reason falls through to the end and
 * yields an empty string.
 */
#include "window/SetReasons.h"

#include "engine/text/Quoted.h"

namespace mervaro {

namespace {

// Plain decimal, with no digit grouping.
std::string number(std::int64_t item) { return std::to_string(item); }

// In these reasons failure.item is a line of the checksum file. The result reads "Line N of the
// checksum file", and callers append what is wrong with it.
std::string line(const Failure& failure) {
    return "Строка " + number(failure.item) + " файла контрольных сумм";
}

}  // namespace

std::string setReasonText(const Failure& failure) {
    switch (failure.reason) {
        // item is the part number; expected and found are the two SHA-256 digests as text, printed
        // as they are.
        case Reason::partDamaged:
            return "Часть " + number(failure.item) +
                   " повреждена: её контрольная сумма SHA-256 должна быть " + failure.expected +
                   ", а она " + failure.found;
        // Reached only after every part has matched, so the mismatch lies in the joined whole.
        case Reason::wholeDamaged:
            return "Каждая часть совпала со своей контрольной суммой, но соединённый файл нет: "
                   "его контрольная сумма SHA-256 должна быть " +
                   failure.expected + ", а она " + failure.found;
        case Reason::noParts:
            return "Нет ни одной части с таким началом имени";
        case Reason::partMissing:
            return "Нет части " + number(failure.item);
        case Reason::partIsLink:
            return "Часть " + number(failure.item) +
                   " — ссылка на другой файл, а набор частей читается только из его собственных "
                   "файлов";
        case Reason::partNotRegularFile:
            return "Часть " + number(failure.item) + " — не обычный файл, а канал или устройство";
        case Reason::partsFollowShortPart:
            // detail and last are shown as a range with an ellipsis between them, naming the parts
            // that follow the short one.
            return "Часть " + number(failure.item) + " короче частей перед ней, но за ней есть " +
                   quoted(failure.detail) + " … " + quoted(failure.last) +
                   ": похоже, они остались от другого разбиения";
        case Reason::partLongerThanFirst:
            return "Часть " + number(failure.item) +
                   " длиннее части 1, а разбиение таких не делает";
        case Reason::lastPartEmpty:
            return "Последняя часть, " + number(failure.item) + ", пуста: набор частей оборван";
        case Reason::checksumLineMalformed:
            if (failure.item == 0) return "В файле контрольных сумм нет ни одной части";
            return line(failure) + " не из 64 шестнадцатеричных цифр, разделителя и имени файла";
        case Reason::checksumNameNotPlain:
            // detail is the name the line gives, quoted as it was read.
            return line(failure) +
                   " называет не простое имя файла в папке частей: " + quoted(failure.detail);
        case Reason::checksumLineTooLong:
            return line(failure) + " слишком длинная";
        case Reason::checksumTooManyLines:
            return "В файле контрольных сумм больше строк, чем может быть частей";
        case Reason::checksumSecondWhole:
            return line(failure) + " — вторая строка для всего файла, а она может быть одна";
        case Reason::partsOfTwoSets:
            // detail is quoted as the set this part is compared against.
            return "Это часть другого набора, чем " + quoted(failure.detail) +
                   ": соединённый файл смешал бы два набора";
        case Reason::partSkipped:
            return "В списке пропущена часть " + number(failure.item) +
                   " набора: в соединённом файле её бы не было";
        case Reason::setFileListed:
            return "Это не часть, а файл, который набор хранит рядом с частями (контрольные "
                   "суммы или данные для восстановления): он попал бы в соединённый файл";
        case Reason::checksumNotThePart:
            // detail is the name the line gives, and item is the part number the line should have
            // named.
            return line(failure) + " называет " + quoted(failure.detail) + ", а не часть " +
                   number(failure.item);
        case Reason::noChecksumFile:
            return "Файла контрольных сумм нет";
        case Reason::checksumNameUnwritable:
            return "Имя " + quoted(failure.detail) + " нельзя записать в файл контрольных сумм";
        case Reason::checksumCountDiffers:
            return "Контрольных сумм не столько же, сколько соединяемых файлов";
        case Reason::noRecoveryData:
            return "Данных для восстановления PAR2 нет";
        case Reason::recoveryDataIncomplete:
            // item is appended as a bare number after the colon.
            return "В данных для восстановления PAR2 нет описания файлов: " + number(failure.item);
        case Reason::recoveryDataMalformed:
            return "Данные для восстановления PAR2 нарушают формат или его пределы";
        case Reason::recoveryNameNotPlain:
            return "Данные для восстановления PAR2 называют не простое имя файла в папке частей: " +
                   quoted(failure.detail);
        case Reason::tooManyLost:
            // item counts the parts lost or damaged, and available counts how many the recovery
            // data can restore. For example, 4 and 2 read "missing or damaged parts: 4, but the
            // recovery data can restore no more than 2".
            return "Недостающих или повреждённых частей: " + number(failure.item) +
                   ", а данные для восстановления могут восстановить не больше " +
                   number(failure.available);
        // Every other reason is listed instead of using a default. A reason added to the enum and
        // left out here then draws a warning from compilers that check switches over enums.
        case Reason::system:
        case Reason::notUnicode:
        case Reason::deviceName:
        case Reason::sizeUnknown:
        case Reason::nothingStored:
        case Reason::endedEarly:
        case Reason::partSizeNotANumber:
        case Reason::partSizeTooSmall:
        case Reason::isTheSource:
        case Reason::danglingLink:
        case Reason::notRegularFile:
        case Reason::isAnEarlierPart:
        case Reason::isASource:
        case Reason::isAPartOfTheSet:
        case Reason::namesAPartOfTheSet:
        case Reason::isAFileOfTheSet:
        case Reason::noRoom:
        case Reason::partTooLargeForFileSystem:
        case Reason::fileTooLargeForFileSystem:
        case Reason::interrupted:
        case Reason::notRereadable:
        case Reason::recoveryTooManyParts:
        case Reason::changedWhileSplit:
            break;
    }
    // Also reached for any value outside the enum's named reasons.
    return {};
}

}  // namespace mervaro
