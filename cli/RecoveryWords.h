#pragma once

#include <string>

#include "engine/recovery/SetRecovery.h"

namespace mervaro {

// What the command line says of a set's recovery data, in the language of the run.

// After a repair or a join, for each file it rebuilt.
std::string rebuiltNotice(const LostFile& file);

// After a repair that found nothing lost.
std::string nothingLostNotice();

// check's line for a file that does not match the recovery data of a set without a checksum
// file: missing, or damaged.
std::string lostFileText(const LostFile& file);

// check's last line where every file the recovery data of a set without a checksum file
// describes is whole.
std::string wholeByRecoveryText();

// check's last line where the set has recovery data and parts are lost: the command that
// rebuilds them, or how many the data can.
std::string recoveryHintText(const SetRecovery& recovery, const std::string& prefix);

}  // namespace mervaro
