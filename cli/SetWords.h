#pragma once

#include <optional>
#include <string>

#include "engine/Failure.h"
#include "engine/sets/PartName.h"
#include "engine/sets/PartSet.h"
#include "engine/sets/SetCheck.h"

namespace mervaro {

// What the command line says of a set of parts and its checksum file, in the language of the
// run.

// A failure about one part of a set or one line of its checksum file, worded whole, as the
// operation adds nothing to it; nothing for any other failure.
std::optional<std::string> setFailureText(const Failure& failure);

// One line of check's report.
std::string setProblemText(const SetProblem& problem);

// check's report where every part the checksum file lists is whole.
std::string wholeSetText(const SetName& set);

// After a split, the parts of an earlier split numbered above the ones it wrote.
std::string leftoverWarning(const PartRun& leftovers);

// The hint after a failure to find a set by a prefix that names a folder, with the prefix
// meant.
std::string folderHintText(const std::string& meant);

// The warning after a split whose prefix names a folder: its parts are beside it.
std::string partsBesideFolderWarning(const std::string& prefix, const std::string& meant);

}  // namespace mervaro
