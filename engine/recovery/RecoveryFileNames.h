#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mervaro {

// The PAR2 file that describes a split's recovery data: prefix + "Section.par2".
std::string recoveryIndexName(const std::string& prefix);
// A volume of recovery slices, named as par2 names them: prefix + "Section.volA+B.par2" for
// count slices from exponent first, A as wide as the count of all the slices is, B as the
// largest count of a volume is, both padded with zeros.
std::string recoveryVolumeName(const std::string& prefix, std::uint32_t first, std::uint32_t count,
                               std::uint32_t allSlices, std::uint32_t largestCount);
// Whether name, in a folder, is a PAR2 file of the recovery data of the split whose prefix
// ends in prefixName (the text after the prefix's last separator): its index or a volume.
bool isRecoveryFileName(std::string_view name, std::string_view prefixName);

}  // namespace mervaro
