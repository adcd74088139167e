/*
 * Words the failures and problems of a part set for the command line, in the language of the run:
 * each English text is translated, then filled with quoted paths and numbers. setFailureText picks
 * a sentence by the failure's reason and returns nothing for the reasons it does not word.
 * setProblemText words each problem a check reports, with the whole file's mismatch as its closing
 * case. The rest give a check's closing line and the warnings and hints about leftovers and
 * folders, while small helpers keep shared sentences, such as a damaged part's, alike on both
 * paths.
 */
#include "cli/SetWords.h"

#include "cli/Translation.h"
#include "engine/checksums/ChecksumText.h"
#include "engine/sets/PartName.h"
#include "engine/text/Quoted.h"

namespace mervaro {

namespace {

// The prefix a part's name was made from, as the user gave it to the command.
std::string prefixOf(const std::string& part) {
    // A name that does not read as a part's is taken to be the prefix itself, as given.
    const std::optional<PartName> name = readPartName(part);
    return name ? name->set.prefix : part;
}

std::string followingParts(const Failure& failure) {
    // Where the first following part is also the last, one part follows and the sentence is
    // singular. Otherwise the run is given as its first and last names joined by an ellipsis.
    if (failure.detail == failure.last)
        return filled(
            translated("part %1 of %2 is shorter than the parts before it, but %3 "
                       "follows it: it looks left from another split"),
            {std::to_string(failure.item), quoted(prefixOf(failure.path)), quoted(failure.detail)});
    return filled(translated("part %1 of %2 is shorter than the parts before it, but %3 … %4 "
                             "follow it: they look left from another split"),
                  {std::to_string(failure.item), quoted(prefixOf(failure.path)),
                   quoted(failure.detail), quoted(failure.last)});
}

// Shared by a join's failure and a check's problem, so a damaged part reads the same from both.
// Expected and found go in as given, unquoted.
std::string damaged(std::int64_t number, const std::string& path, const std::string& expected,
                    const std::string& found) {
    return filled(translated("part %1 %2 is damaged: expected %3, found %4"),
                  {std::to_string(number), quoted(path), expected, found});
}

// A fault of a checksum file's line, or of the file as a whole.
std::string checksumLineText(const Failure& failure, const char* english,
                             std::initializer_list<std::string_view> values = {}) {
    const std::string where = failure.item == 0
                                  ? quoted(failure.path)
                                  : filled(translated("%1, line %2"),
                                           {quoted(failure.path), std::to_string(failure.item)});
    // The English text is translated here, so callers pass it untranslated, and its places are
    // filled afterwards.
    return where + ": " + filled(translated(english), values);
}

}  // namespace

std::optional<std::string> setFailureText(const Failure& failure) {
    // The item as text, for the reasons that give a part's number.
    const std::string number = std::to_string(failure.item);
    switch (failure.reason) {
        case Reason::partDamaged:
            return damaged(failure.item, failure.path, failure.expected, failure.found);
        case Reason::noParts:
            return filled(translated("no part named %1"), {quoted(failure.path)});
        case Reason::partMissing:
            return filled(translated("part %1 is missing: %2"), {number, quoted(failure.path)});
        case Reason::partIsLink:
            return filled(translated("part %1 %2 is a link to another file: a set is joined only "
                                     "from files of its own"),
                          {number, quoted(failure.path)});
        case Reason::partNotRegularFile:
            return filled(translated("part %1 %2 is not a regular file but a pipe, a socket or a "
                                     "device"),
                          {number, quoted(failure.path)});
        case Reason::partsFollowShortPart:
            return followingParts(failure);
        case Reason::partLongerThanFirst:
            return filled(translated("part %1 %2 is longer than part 1: the parts are not of "
                                     "one split"),
                          {number, quoted(failure.path)});
        case Reason::lastPartEmpty:
            return filled(translated("part %1 %2, the last, is empty: the set was cut short"),
                          {number, quoted(failure.path)});
        case Reason::checksumLineMalformed:
            // Here an item of 0 means the file as a whole lists no part, rather than one line
            // being wrong.
            if (failure.item == 0)
                return checksumLineText(failure, "not a checksum file: it lists no part");
            return checksumLineText(failure,
                                    "not a checksum line: 64 hexadecimal digits, two "
                                    "spaces and a file name");
        case Reason::checksumNameNotPlain:
            return checksumLineText(failure, "%1 is no plain file name of the parts' folder",
                                    {quoted(failure.detail)});
        case Reason::checksumLineTooLong:
            return checksumLineText(failure, "the line is longer than %1 bytes",
                                    {std::to_string(kMostChecksumLineLength)});
        case Reason::checksumTooManyLines:
            // With an operation set, this reason gets no words here and the result is empty, as
            // for the reasons that break below.
            if (failure.operation != Operation::none) return std::nullopt;
            return checksumLineText(failure, "a checksum file lists at most %1 parts",
                                    {std::to_string(kMostParts)});
        case Reason::checksumNotThePart:
            return checksumLineText(failure, "%1 is not part %2 of this set",
                                    {quoted(failure.detail), number});
        case Reason::checksumSecondWhole:
            return checksumLineText(failure,
                                    "a second line for the whole file: a checksum file has one");
        case Reason::partsOfTwoSets:
            // The detail is the part named first, and the path is the part of the other set.
            return filled(translated("%1 and %2 are parts of two different sets: the joined file "
                                     "would mix them"),
                          {quoted(failure.detail), quoted(failure.path)});
        case Reason::partSkipped:
            return filled(translated("the list skips part %1 %2 of its set: the joined file would "
                                     "lack it"),
                          {number, quoted(failure.path)});
        case Reason::setFileListed:
            return filled(translated("%1 is no part but a file its set keeps beside the parts "
                                     "(its checksums or recovery data): the joined file would "
                                     "hold it"),
                          {quoted(failure.path)});
        case Reason::tooManyLost:
            // Here the item is the count of lost parts rather than a part number, and available is
            // how many the recovery data can rebuild.
            return filled(translated("%1 part(s) missing or damaged; the recovery data can "
                                     "rebuild at most %2"),
                          {number, std::to_string(failure.available)});
        // The remaining reasons are named one by one instead of under a default, so a reason added
        // to the enumeration and left out of this switch can draw the compiler's warning; each
        // gives no text here.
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
        case Reason::noChecksumFile:
        case Reason::checksumNameUnwritable:
        case Reason::checksumCountDiffers:
        case Reason::wholeDamaged:
        case Reason::noRecoveryData:
        case Reason::recoveryDataIncomplete:
        case Reason::recoveryDataMalformed:
        case Reason::recoveryNameNotPlain:
        case Reason::recoveryTooManyParts:
        case Reason::changedWhileSplit:
            break;
    }
    return std::nullopt;
}

std::string setProblemText(const SetProblem& problem) {
    const std::string number = std::to_string(problem.number);
    switch (problem.kind) {
        case SetProblem::Kind::missing:
            return filled(translated("part %1 %2 is missing"), {number, quoted(problem.path)});
        case SetProblem::Kind::wrongSize:
            // A part of the wrong size gives both figures in bytes, the found size first.
            return filled(translated("part %1 %2 holds %3 bytes, not %4"),
                          {number, quoted(problem.path), std::to_string(problem.foundSize),
                           std::to_string(problem.expectedSize)});
        case SetProblem::Kind::damaged:
            return damaged(problem.number, problem.path, problem.expected, problem.found);
        case SetProblem::Kind::leftover:
            return filled(translated("%1 is no part of this set: it looks left from another "
                                     "split"),
                          {quoted(problem.path)});
        // A damaged whole leaves the switch for the closing text, where path names the whole file
        // and expected and found are its checksums.
        case SetProblem::Kind::wholeDamaged:
            break;
    }
    return filled(translated("every part matches, but together they are not %1: expected %2, "
                             "found %3: the checksum file is of another split, or was changed"),
                  {quoted(problem.path), problem.expected, problem.found});
}

// The checksum file is named as checksumFileName makes it from the set, not as the user typed it.
std::string wholeSetText(const SetName& set) {
    return filled(translated("every part %1 lists is whole"), {quoted(checksumFileName(set))});
}

std::string leftoverWarning(const PartRun& leftovers) {
    // One leftover gives a singular sentence; a run of more gives its first and last names.
    if (leftovers.count == 1)
        return filled(translated("warning: %1 is left from another split: it is no part of "
                                 "this one"),
                      {quoted(leftovers.first)});
    return filled(translated("warning: %1 … %2 are left from another split: they are no parts "
                             "of this one"),
                  {quoted(leftovers.first), quoted(leftovers.last)});
}

// Only the quoting is done here; meant comes in whole.
std::string folderHintText(const std::string& meant) {
    return filled(translated("did you mean %1?"), {quoted(meant)});
}

// Warns where the prefix names a folder: the parts sit beside it, and meant is offered as the
// prefix to use.
std::string partsBesideFolderWarning(const std::string& prefix, const std::string& meant) {
    return filled(translated("warning: %1 is a folder: the parts are beside it, not in it; did "
                             "you mean %2?"),
                  {quoted(prefix), quoted(meant)});
}

}  // namespace mervaro
