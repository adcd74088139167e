#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commands/BinaryFile.h"
#include "commands/Failure.h"
#include "commands/FileCopier.h"
#include "commands/PieceCopier.h"
#include "commands/JoinPage.h"

namespace mervaro {

// Writes the page's destination as the concatenation of the listed sources, in list
// order. One instance serves every press of the start button.
class JoinCommand {
public:
    // Returns the failure that ended the command through its failure path, if one did;
    // success and missing input return nothing (the page has already been told).
    std::optional<Failure> run(JoinPage& page);

private:
    void reset();
    void join(JoinPage& page);
    // Returns the destination's identity, when it exists already.
    static std::optional<FileIdentity> refuseDestinationAmongSources(
        const JoinPage& page, const std::string& destinationPath, int count);
    static Failure isASource(const std::string& destinationPath);
    PieceOutcome copySource(std::int64_t offset);
    void cutAfter(std::int64_t end);
    void failed(JoinPage& page);

    std::optional<BinaryFile> destination_;
    std::optional<BinaryFile> source_;
    int index_ = 0;
    FileCopier copier_;
    std::unique_ptr<PieceCopier> pieces_;
};

}  // namespace mervaro
