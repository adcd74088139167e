#pragma once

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
    // A part's name leads to a part written before it; detail holds that part's name.
    isAnEarlierPart,
    // The join's destination is one of its sources.
    isASource,
    // The command was asked to stop and did, keeping what it wrote.
    interrupted,
};

// The one failure a command can meet once it has started touching files: it ends the
// command through its failure path. Carries what was being done, to which path, and why.
struct Failure {
    Operation operation = Operation::none;
    std::string path;
    Reason reason = Reason::system;
    long systemCode = 0;
    std::string detail;

    static Failure system(Operation operation, std::string path, long code) {
        return {operation, std::move(path), Reason::system, code, {}};
    }
    static Failure rule(Operation operation, std::string path, Reason reason,
                        std::string detail = {}) {
        return {operation, std::move(path), reason, 0, std::move(detail)};
    }
};

// The system's own words for one of its error codes, on one line and in UTF-8, without a
// closing full stop; in the user's language where the system has it.
std::string systemReason(long code);

}  // namespace mervaro
