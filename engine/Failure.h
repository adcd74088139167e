#pragma once

#include <cstdint>
#include <string>

namespace mervaro {

// What a command was doing when it failed.
enum class Operation {
    // No file operation: the command was asked to stop, or its request cannot be carried out.
    none,
    open,
    create,
    read,
    write,
    close,
    // Putting written bytes on the device, for a request that asked for it.
    flush,
    size,
    identify,
    setPosition,
    setSize,
    list,
    // Removing a file the command's own files make untrue.
    remove,
    convertPartSize,
};

// Why, as a kind: the system's own error, or a rule of the engine. Each front-end words it.
enum class Reason {
    // systemCode holds the system's error (errno, or GetLastError on Windows).
    system,
    // A name that is not valid UTF-8 (Windows, whose names are UTF-16).
    notUnicode,
    // A name Windows keeps for a device (CON, NUL, COM1, …).
    deviceName,
    // A source whose size cannot be known before reading it (a pipe, a terminal).
    sizeUnknown,
    // A write that stored no byte at all.
    nothingStored,
    // A file that ended before its recorded size.
    endedEarly,
    // The part size given could not be read as a number; detail holds nothing, as the
    // front-end that took the text knows it.
    partSizeNotANumber,
    // A part size of 0 KB or less, which would never fill a part of a source that has bytes.
    partSizeTooSmall,
    // A part's name leads to the file being split.
    isTheSource,
    // The name is a link that leads nowhere: creating the file would make it wherever the link
    // points, which may be outside the folder the name is in.
    danglingLink,
    // Part item of a set found by its name is a link (on Windows a reparse point that stands
    // for another name): it would read whatever file it leads to into the joined one.
    partIsLink,
    // Part item of a set found by its name is a pipe, a socket or a device.
    partNotRegularFile,
    // A file read whole is a pipe, a socket or a device: opening it may wait for a writer, or
    // take what another program waits for.
    notRegularFile,
    // A part's name leads to a part written before it; detail holds that part's name.
    isAnEarlierPart,
    // The join's destination is one of its sources.
    isASource,
    // The file system where path is has less room than the command would write: item holds
    // the bytes to write, available the bytes free.
    noRoom,
    // The split's parts are larger than the file system where path is can hold a file: item
    // holds the largest part size that fits, in bytes.
    partTooLargeForFileSystem,
    // The joined file is larger than the file system where path is can hold a file: item
    // holds the largest file it can, in bytes.
    fileTooLargeForFileSystem,
    // The join's destination is part item of the set its sources are parts of (the same
    // folder and prefix), and is there.
    isAPartOfTheSet,
    // As isAPartOfTheSet, but no part item is there: the join would make a part no split made.
    namesAPartOfTheSet,
    // The join's destination is a file the set its sources are parts of carries beside them
    // (its checksum file), in their folder.
    isAFileOfTheSet,
    // The join's sources take parts from two sets (other prefixes or folders, or a renamed
    // copy beside the set as split): path names the first part of one, detail the first of
    // the other.
    partsOfTwoSets,
    // The join's sources skip part item of their set, which its checksum file lists or parts
    // after which are there; path names it.
    partSkipped,
    // The join's sources take in, beside parts of a set, a file that set keeps beside them (its
    // checksum file, its recovery data), as "join out Section*" lists them; path names it.
    setFileListed,
    // The command was asked to stop and did, keeping what it wrote.
    interrupted,
    // Bytes to be hashed came from a file that cannot be read again at offsets (a pipe) into
    // one that cannot either.
    notRereadable,
    // A checksum file breaks its format at line item (0: the file as a whole, which is empty
    // or does not end its last line): a line that is not 64 hexadecimal digits, a separator
    // and a name.
    checksumLineMalformed,
    // Line item names no plain file of the parts' folder: a path separator, "..", a drive
    // letter, a control character or NUL; detail holds the name.
    checksumNameNotPlain,
    // Line item is longer than a checksum file's lines may be.
    checksumLineTooLong,
    // The checksum file has more lines than a set may have parts.
    checksumTooManyLines,
    // Line item is a second whole-file line; a checksum file has one at most.
    checksumSecondWhole,
    // Line item names a part other than number item of the set's prefix; detail holds the
    // name.
    checksumNotThePart,
    // There is no checksum file where path names it.
    noChecksumFile,
    // A split with checksums whose part or source name the checksum file could not hold;
    // detail holds the name.
    checksumNameUnwritable,
    // The checksums given for a join are not one for each source.
    checksumCountDiffers,
    // Part (or source) number item does not have the bytes its checksum says: expected and
    // found hold both digests in hexadecimal.
    partDamaged,
    // Every part matched, yet the joined bytes do not have the whole file's checksum.
    wholeDamaged,
    // No part of the prefix is there; path names part 1.
    noParts,
    // Part number item of a set is missing; path names it.
    partMissing,
    // Part item is shorter than the parts before it, yet parts follow it: they look left from
    // another split; detail and last name the first and the last of them.
    partsFollowShortPart,
    // Part item is longer than part 1, which no split makes.
    partLongerThanFirst,
    // Part item, the last of two or more, is empty, which no split makes: the set was cut
    // short.
    lastPartEmpty,
    // None of the PAR2 files read holds a whole main packet; path names the first of them.
    noRecoveryData,
    // The recovery set's main packet lists item files that no whole packet describes or gives
    // the slice checksums of.
    recoveryDataIncomplete,
    // A whole packet of the PAR2 file at path breaks the format, or a bound of this program:
    // a slice size, a count or a length.
    recoveryDataMalformed,
    // A PAR2 file at path names a file of the set by what is no plain name in the set's
    // folder; detail holds the name.
    recoveryNameNotPlain,
    // More of the set is lost than its recovery data can rebuild: item parts are missing or
    // damaged, of which available at most could be rebuilt.
    tooManyLost,
    // A split with recovery data into more parts than the PAR2 format can cover: item holds
    // the most it can.
    recoveryTooManyParts,
    // Part item, at path, did not begin with the bytes the split read there before copying
    // it: the source changed while it was split, and recovery data over it would be wrong.
    changedWhileSplit,
};

// The one failure a command can meet once it has started touching files: it ends the
// command through its failure path. Carries what was being done, to which path, and why.
struct Failure {
    Operation operation = Operation::none;
    std::string path;
    Reason reason = Reason::system;
    long systemCode = 0;
    std::string detail;
    // What some rules name further, as their kinds above tell.
    std::int64_t item = 0;
    std::string expected;
    std::string found;
    std::string last;
    std::int64_t available = 0;

    static Failure system(Operation operation, std::string path, long code) {
        return {operation, std::move(path), Reason::system, code, {}, 0, {}, {}, {}, 0};
    }
    static Failure rule(Operation operation, std::string path, Reason reason,
                        std::string detail = {}) {
        return {operation, std::move(path), reason, 0, std::move(detail), 0, {}, {}, {}, 0};
    }
    // A rule about one item (a part, a line) of a set.
    static Failure about(std::int64_t item, std::string path, Reason reason,
                         std::string detail = {}) {
        Failure failure = rule(Operation::none, std::move(path), reason, std::move(detail));
        failure.item = item;
        return failure;
    }
};

// Whether a failure for this reason refuses the command's input before anything is made: a set
// of parts that is not whole, a checksum file that breaks its format, or a destination among
// the parts.
bool refusesInput(Reason reason);

// The system's own words for one of its error codes, on one line and in UTF-8, without a
// closing full stop; in the user's language where the system has it.
std::string systemReason(long code);

}  // namespace mervaro
