#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commands/BinaryFile.h"
#include "commands/Failure.h"
#include "commands/FileCopier.h"
#include "commands/PieceCopier.h"
#include "commands/SplitPage.h"

namespace mervaro {

// Cuts the page's source file into parts of the page's size, named folder text +
// "Section" + number + ".mvr". One instance serves every press of the start button.
class SplitCommand {
public:
    // Returns the failure that ended the command through its failure path, if one did;
    // success and missing input return nothing (the page has already been told).
    std::optional<Failure> run(SplitPage& page);

private:
    void reset();
    void split(SplitPage& page);
    void reportPartStart(SplitPage& page);
    PieceOutcome copyPart(std::int64_t offset, std::int64_t length);
    void settle(SplitPage& page, const std::string& laterPart);
    void failed(SplitPage& page);

    // A part being copied on the second thread while the next one is written here.
    struct InFlight {
        std::int64_t length;
        BinaryFile part;
    };

    std::optional<BinaryFile> source_;
    std::optional<BinaryFile> part_;
    std::int64_t bytesLeftInSource_ = 0;
    std::int64_t bytesLeftInPart_ = 0;
    std::int64_t partNumber_ = 0;
    FileCopier copier_;
    std::optional<InFlight> inFlight_;
    // Last, so that it is gone, its second thread done with every file, before the files are.
    std::unique_ptr<PieceCopier> pieces_;
};

}  // namespace mervaro
