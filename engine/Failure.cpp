/*
 * Sorts each failure reason by whether it refuses the command's input before anything is made,
 * such as a set of parts that is not whole, a malformed checksum or recovery file, or a
 * destination among the parts, or whether it comes from the system or arises while working.
 */
#include "engine/Failure.h"

namespace mervaro {

bool refusesInput(Reason reason) {
    // Every enumerator is named and there is no default, so a compiler warning on unhandled enum
    // cases flags any new reason left unsorted.
    switch (reason) {
        case Reason::isAPartOfTheSet:
        case Reason::namesAPartOfTheSet:
        case Reason::isAFileOfTheSet:
        case Reason::partsOfTwoSets:
        case Reason::partSkipped:
        case Reason::setFileListed:
        case Reason::noParts:
        case Reason::partMissing:
        case Reason::partIsLink:
        case Reason::partNotRegularFile:
        case Reason::partsFollowShortPart:
        case Reason::partLongerThanFirst:
        case Reason::lastPartEmpty:
        case Reason::checksumLineMalformed:
        case Reason::checksumNameNotPlain:
        case Reason::checksumLineTooLong:
        case Reason::checksumTooManyLines:
        case Reason::checksumSecondWhole:
        case Reason::checksumNotThePart:
        case Reason::noChecksumFile:
        case Reason::noRecoveryData:
        case Reason::recoveryDataIncomplete:
        case Reason::recoveryDataMalformed:
        case Reason::recoveryNameNotPlain:
            // Each of these is found by looking at the sources, their set or the files beside it.
            return true;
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
        case Reason::noRoom:
        case Reason::partTooLargeForFileSystem:
        case Reason::fileTooLargeForFileSystem:
        case Reason::interrupted:
        case Reason::notRereadable:
        case Reason::checksumNameUnwritable:
        case Reason::checksumCountDiffers:
        case Reason::partDamaged:
        case Reason::wholeDamaged:
        case Reason::tooManyLost:
        case Reason::recoveryTooManyParts:
        case Reason::changedWhileSplit:
            // These come from the system, the request's values, room, or the bytes met during
            // copying.
            return false;
    }
    // Reached only by a value cast from an integer outside the enumerators.
    return false;
}

}  // namespace mervaro
