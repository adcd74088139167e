/*
 * Turns engine outcomes into sentences in the run's language. failureText first lets
 * setFailureText word failures that concern a set of parts. Otherwise it joins an operation word,
 * the quoted path and a reason. The other functions word the empty-input messages and the notices
 * a split or a join prints. translated is applied to each template before filled puts in numbers
 * and names, so the values never become part of the text that is translated.
 */
#include "cli/OutcomeWords.h"

#include <optional>

#include "cli/NamedSize.h"
#include "cli/SetWords.h"
#include "cli/Translation.h"
#include "engine/checksums/ChecksumText.h"
#include "engine/system/BinaryFile.h"
#include "engine/text/Quoted.h"

namespace mervaro {

namespace {

const char* operationWord(Operation operation) {
    switch (operation) {
        case Operation::none:
            // The empty word tells failureText to print the reason without an operation.
            return "";
        case Operation::open:
            return translated("open");
        case Operation::create:
            return translated("create");
        case Operation::read:
            return translated("read");
        case Operation::write:
            return translated("write");
        case Operation::close:
            return translated("close");
        case Operation::flush:
            return translated("flush");
        case Operation::size:
            return translated("size");
        case Operation::identify:
            return translated("identify");
        case Operation::setPosition:
            return translated("set position");
        case Operation::setSize:
            return translated("set the size of");
        case Operation::list:
            return translated("list");
        case Operation::remove:
            return translated("remove");
        case Operation::convertPartSize:
            return translated("convert part size");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "";
}

// The largest part that fits, and the name of that size where it has one: FAT's is fat32.
std::string largestPartText(std::int64_t bytes) {
    // A limit equal to a named size, such as 4294967295 bytes for fat32, also gives that size's
    // name.
    for (const NamedSize& size : namedSizes())
        if (size.bytes == bytes)
            return filled(translated("its file system holds no file as large as a part: parts of "
                                     "at most %1 bytes fit, the size %2"),
                          {std::to_string(bytes), std::string(size.name)});
    // Any other limit is given in bytes alone.
    return filled(translated("its file system holds no file as large as a part: parts of at "
                             "most %1 bytes fit"),
                  {std::to_string(bytes)});
}

// Words the reason alone, without operation or path. item, available, detail, path, expected and
// found are read only by the reasons that print them.
std::string reasonText(const Failure& failure) {
    switch (failure.reason) {
        case Reason::system:
            // System errors are worded from the system's own code by systemReason.
            return systemReason(failure.systemCode);
        case Reason::notUnicode:
            return translated("the name is not valid UTF-8");
        case Reason::deviceName:
            return translated("Windows keeps this name for a device");
        case Reason::sizeUnknown:
            return translated("its size cannot be known before reading it");
        case Reason::nothingStored:
            return translated("no bytes could be stored");
        case Reason::endedEarly:
            return translated("the file ended before its recorded size");
        case Reason::partSizeNotANumber:
            return translated("the part size is not a number");
        case Reason::partSizeTooSmall:
            // The text speaks of KB, the unit the part size is typed in.
            return translated("a part size of 0 KB or less cannot cut a file");
        case Reason::isTheSource:
            return translated("it is the file being split");
        case Reason::danglingLink:
            return translated("not writing through a symbolic link that points nowhere");
        case Reason::notRegularFile:
            return translated("it is not a regular file");
        case Reason::isAnEarlierPart:
            // detail holds the name of the earlier part that is this same file.
            return filled(translated("it is the same file as %1, written before it"),
                          {quoted(failure.detail)});
        case Reason::isASource:
            return translated("it is one of the files being joined");
        case Reason::noRoom:
            // item holds the bytes to write and available the free bytes, so 5000 and 1200 read
            // "not enough room: 5000 bytes to write, 1200 free".
            return filled(translated("not enough room: %1 bytes to write, %2 free"),
                          {std::to_string(failure.item), std::to_string(failure.available)});
        case Reason::partTooLargeForFileSystem:
            // item holds the largest part size the file system allows.
            return largestPartText(failure.item);
        case Reason::fileTooLargeForFileSystem:
            return filled(translated("its file system holds no file larger than %1 bytes"),
                          {std::to_string(failure.item)});
        case Reason::isAPartOfTheSet:
            // The three join refusals below all end by showing the usage with DEST first.
            return filled(translated("%1 is part %2 of the parts being joined and would be lost: "
                                     "was the destination left out? It comes first: "
                                     "mervaro-cli join DEST SOURCE..."),
                          {quoted(failure.path), std::to_string(failure.item)});
        case Reason::namesAPartOfTheSet:
            // Unlike the case above, the file does not exist as a part yet: the name only fits the
            // set's numbering.
            return filled(translated("%1 would be part %2 of the parts being joined, a part no "
                                     "split made: was the destination left out? It comes first: "
                                     "mervaro-cli join DEST SOURCE..."),
                          {quoted(failure.path), std::to_string(failure.item)});
        case Reason::isAFileOfTheSet:
            // Only the path is shown here, since a checksum file has no part number.
            return filled(translated("%1 holds the checksums of the parts being joined and would "
                                     "be lost: was the destination left out? It comes first: "
                                     "mervaro-cli join DEST SOURCE..."),
                          {quoted(failure.path)});
        case Reason::interrupted:
            return translated("interrupted");
        case Reason::notRereadable:
            return translated("it cannot be read a second time to compute its checksum");
        case Reason::checksumNameUnwritable:
            return filled(translated("the name %1 cannot stand on a line of a checksum file"),
                          {quoted(failure.detail)});
        case Reason::checksumTooManyLines:
            // The limit shown is the constant kMostParts, not a field of the failure.
            return filled(translated("a checksum file lists at most %1 parts"),
                          {std::to_string(kMostParts)});
        case Reason::checksumCountDiffers:
            return translated("the checksums are not one for each file");
        case Reason::noChecksumFile:
            return translated("there is no checksum file; split --checksums writes one");
        case Reason::wholeDamaged:
            // expected and found are printed as the texts they already are.
            return filled(translated("the joined file does not have the checksum of the whole: "
                                     "expected %1, found %2"),
                          {failure.expected, failure.found});
        case Reason::noRecoveryData:
            return translated("no PAR2 recovery data is there");
        case Reason::recoveryDataIncomplete:
            return filled(translated("the PAR2 recovery data lacks the description of %1 of "
                                     "its files"),
                          {std::to_string(failure.item)});
        case Reason::recoveryDataMalformed:
            return translated(
                "not PAR2 recovery data this program can use: a packet breaks "
                "the format or its bounds");
        case Reason::recoveryNameNotPlain:
            return filled(translated("%1 is no plain file name of the parts' folder"),
                          {quoted(failure.detail)});
        case Reason::recoveryTooManyParts:
            // This limit comes from the failure's item, not from a constant as the checksum limit
            // does.
            return filled(translated("PAR2 recovery data covers at most %1 parts"),
                          {std::to_string(failure.item)});
        case Reason::changedWhileSplit:
            // item holds the number of the part that differs from what was read.
            return filled(translated("part %1 is not what was read of the source before: the "
                                     "source changed while it was split"),
                          {std::to_string(failure.item)});
        // setFailureText, which failureText asks first, words these reasons whole, so here they
        // give an empty reason.
        case Reason::partDamaged:
        case Reason::noParts:
        case Reason::partMissing:
        case Reason::partIsLink:
        case Reason::partNotRegularFile:
        case Reason::partsFollowShortPart:
        case Reason::partLongerThanFirst:
        case Reason::lastPartEmpty:
        case Reason::tooManyLost:
        case Reason::checksumLineMalformed:
        case Reason::checksumNameNotPlain:
        case Reason::checksumLineTooLong:
        case Reason::checksumNotThePart:
        case Reason::checksumSecondWhole:
        case Reason::partsOfTwoSets:
        case Reason::partSkipped:
        case Reason::setFileListed:
            // Worded whole by setFailureText.
            break;
    }
    return {};
}

}  // namespace

// Whenever setFailureText has a text, it is used whole and nothing below runs.
std::string failureText(const Failure& failure) {
    if (std::optional<std::string> text = setFailureText(failure)) return *text;
    const std::string operation = operationWord(failure.operation);
    const std::string reason = reasonText(failure);
    // With no operation the reason stands alone, as in "interrupted".
    if (operation.empty()) return reason;
    // Without a path the text reads like "read: interrupted". With one, the quoted path goes
    // between the operation and the colon.
    if (failure.path.empty()) return operation + ": " + reason;
    return operation + " " + quoted(failure.path) + ": " + reason;
}

// Unlike failureText, these texts carry the program's name themselves. The sources case is about
// the count of files, not an empty operand.
std::string missingInputText(InputMissing::Input input) {
    switch (input) {
        case InputMissing::Input::source:
            return translated("mervaro-cli: the source is empty");
        case InputMissing::Input::partPrefix:
            return translated("mervaro-cli: the folder is empty");
        case InputMissing::Input::destination:
            return translated("mervaro-cli: the destination is empty");
        case InputMissing::Input::sources:
            return translated("mervaro-cli: a join needs at least two files");
    }
    return {};
}

std::string partLargerThanSourceNotice() {
    return translated("The part size is larger than the file: it all goes into part 1");
}

std::string splitNotice(const std::string& source, std::int64_t parts,
                        const std::string& kilobytes) {
    // kilobytes arrives already written as text, while splitNoticeInBytes takes a count of bytes.
    return filled(translated("Split %1 into %2 part(s) of %3 KB"),
                  {source, std::to_string(parts), kilobytes});
}

std::string splitNoticeInBytes(const std::string& source, std::int64_t parts, std::int64_t bytes) {
    return filled(translated("Split %1 into %2 part(s) of %3 bytes"),
                  {source, std::to_string(parts), std::to_string(bytes)});
}

std::string fewerPartsWarning(std::int64_t sourceBytes, std::int64_t parts, std::int64_t asked) {
    // The three numbers are printed as given: the source's bytes, the parts they make and the
    // parts asked for.
    return filled(translated("warning: %1 bytes make %2 part(s) of one size, not %3"),
                  {std::to_string(sourceBytes), std::to_string(parts), std::to_string(asked)});
}

std::string joinNotice(const std::string& destination, bool inPlace) {
    // Standard output is checked first, so inPlace is ignored when the destination names a
    // standard stream.
    if (BinaryFile::namesStandardStream(destination))
        return translated("Joined the files onto standard output");
    if (inPlace)
        return filled(translated("Joined the files into %1, written into it in place: a new file "
                                 "could not have kept its other names, its owner or its folder"),
                      {destination});
    // An ordinary join names the destination unquoted, as the source is in the split notices.
    return filled(translated("Joined the files into %1"), {destination});
}

}  // namespace mervaro
