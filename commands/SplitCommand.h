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
    void writePart(SplitPage& page, const std::string& path, const FileIdentity& sourceIdentity,
                   std::int64_t offset, std::int64_t wanted, bool& overlap);
    struct CreatedPart {
        BinaryFile file;
        bool isNew;
    };
    static CreatedPart createPart(const std::string& path, const FileIdentity& sourceIdentity);
    void beginPart(const std::string& path, const FileIdentity& sourceIdentity, std::int64_t offset,
                   std::int64_t length);
    PieceOutcome copyPart(std::int64_t offset, std::int64_t length);
    void settleBehind(SplitPage& page, const std::string& laterPart, std::int64_t laterOffset);
    void dropAhead();
    void failed(SplitPage& page);

    // A part that the second thread creates and copies; it stays where it is until the
    // second thread has finished with it.
    struct InFlight {
        std::string path;
        std::int64_t length;
        std::optional<BinaryFile> file;
    };

    std::optional<BinaryFile> source_;
    std::optional<BinaryFile> part_;
    std::int64_t bytesLeftInSource_ = 0;
    std::int64_t bytesLeftInPart_ = 0;
    std::int64_t partNumber_ = 0;
    bool sourceMayHoldHoles_ = true;
    FileCopier copier_;
    // The part before the one written here, and the one after it.
    std::unique_ptr<InFlight> behind_;
    std::unique_ptr<InFlight> ahead_;
    // Last, so that it is gone, its second thread done with every file, before the files are.
    std::unique_ptr<PieceCopier> pieces_;
};

}  // namespace mervaro
