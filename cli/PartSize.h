#pragma once

#include <string>

namespace mervaro {

// The part size in kilobytes, as the split takes it, from the command line's text: decimal
// digits with a K, M or G after them (either case) are that many KiB, MiB or GiB, given as
// the kilobytes in decimal; any other text is a number of kilobytes and stays as it is.
std::string partSizeInKilobytes(const std::string& text);

}  // namespace mervaro
