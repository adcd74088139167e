#pragma once

#include <cstddef>

namespace mervaro {

// po/ru.po as msgfmt compiles it, built into the program so that it needs no file beside it.
extern const unsigned char kRussianCatalogue[];
extern const std::size_t kRussianCatalogueSize;

}  // namespace mervaro
