#pragma once

#include <optional>
#include <string>

#include "window/PageFields.h"
#include "window/StartArguments.h"

namespace mervaro {

// What the split and join pages hold when the window opens files named on its command line.
// Filling them writes nothing: a command starts only when the user presses its start button.
struct OpenedFiles {
    enum class Page { split, join };
    // The page shown.
    Page page = Page::split;
    // The split page's source field.
    std::string source;
    // The join page's destination field and list.
    JoinFields join;
    // The error box's text, where the set of the part opened could not be found, or the files
    // opened were not taken into the join list.
    std::optional<std::string> error;
};

// One part, of the set as split or of a copy renamed "NAME (k).EXT": its whole set on the join
// page, in number order, and the destination the set's checksum file names beside the parts,
// where nothing has that name yet. Any other file, or --split: the split page with it.
// Several files: the join list, parts of one set in number order, as a drop fills it. Nothing
// where no file was named.
std::optional<OpenedFiles> openedFiles(const StartArguments& arguments);

}  // namespace mervaro
