#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Failure.h"

namespace mervaro {

// Every sentence the windows show about a command, in Russian.

// The split's source, folder or part size is empty.
std::string splitFieldsMissingText();
// The join's destination is empty or it has fewer than two sources.
std::string joinInputMissingText();

// Shown before a split writes anything when its part is larger than its source.
std::string partLargerThanSourceText();
// The source and the part size as the user typed them.
std::string splitDoneText(std::string_view source, std::int64_t parts, std::string_view partSize);
// inPlace: the destination's own file took the bytes, as the join's outcome tells.
std::string joinDoneText(std::string_view destination, bool inPlace);
// Added to the join's notice where the set's recovery data rebuilt parts of it on the way.
std::string partsRebuiltText(const std::vector<std::int64_t>& parts);

// The error box's text once a command has ended through its failure path: which command
// failed, then the path and the reason, one line each. A command that was asked to stop says
// only that. The split's part size as typed names a size that is no number.
std::string splitFailureText(const Failure& failure, std::string_view partSize);
std::string joinFailureText(const Failure& failure);
// The error box's text where files handed to the join list together were not taken.
std::string listFailureText(const Failure& failure);

// Why a command failed: the system's own words for its errors, the engine's rules in Russian.
std::string reasonText(const Failure& failure, std::string_view partSize = {});

}  // namespace mervaro
