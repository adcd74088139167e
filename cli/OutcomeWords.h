#pragma once

#include <cstdint>
#include <string>

#include "engine/Failure.h"
#include "engine/Outcome.h"

namespace mervaro {

// What the command line says of a command's outcome, in the language of the run. In Russian
// the notices and the missing-input texts are the window's own.

// The operation, the path and the reason, on one line: "open 'x': No such file or directory".
std::string failureText(const Failure& failure);

std::string missingInputText(InputMissing::Input input);

// Before any part is written, where the part size is larger than the source.
std::string partLargerThanSourceNotice();

// kilobytes is the number of them in a part, with a decimal fraction where it has one.
std::string splitNotice(const std::string& source, std::int64_t parts,
                        const std::string& kilobytes);

// For a part size given by name or by the number of parts, which is rarely whole kilobytes.
std::string splitNoticeInBytes(const std::string& source, std::int64_t parts, std::int64_t bytes);

// Where a split into a number of parts of one size makes fewer: a source of sourceBytes
// cannot make asked of them.
std::string fewerPartsWarning(std::int64_t sourceBytes, std::int64_t parts, std::int64_t asked);

// inPlace: the destination's own file took the bytes, as the join's outcome tells.
std::string joinNotice(const std::string& destination, bool inPlace);

}  // namespace mervaro
