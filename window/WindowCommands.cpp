#include "window/WindowCommands.h"

#include <variant>

#include "engine/JoinCommand.h"
#include "engine/SplitCommand.h"
#include "engine/recovery/CompletedSet.h"
#include "engine/sets/DestinationInSet.h"
#include "engine/sets/ListedSets.h"
#include "window/BarProgress.h"
#include "window/Messages.h"

namespace mervaro {

namespace {

void putAtRest(CommandWindow& window, Bar bar) {
    window.setBarPosition(bar, 0);
    window.setControls(controlsAt(Stage::running));
}

// A checksum file that breaks its format fails the join before any file is written, as does a
// list of parts of two sets or one that leaves out a part of its set: the window has no way to
// ask for such a list as it stands, and it would make no file that any split cut. A
// destination among the parts is told first, as the list lacks the part it took. Parts of a
// set that its recovery data finds lost are rebuilt beside the joined file and joined in their
// places; rebuilt gets their numbers.
Outcome joinFrom(const JoinFields& fields, Progress& progress, std::vector<std::int64_t>& rebuilt) {
    Result<JoinRequest> request = joinRequest(fields);
    if (!request) return request.failure();
    if (request->destination.empty() || request->sources.size() < 2)
        return join(*request, progress);
    if (const Checked destination = refuseDestinationInSet(fields.destination, fields.sources);
        !destination)
        return destination.failure();
    const Result<std::optional<CompletedSet>> completed =
        completeFromRecovery(request->sources, request->destination);
    if (!completed) return completed.failure();
    if (!*completed) {
        if (const Checked list = refuseMixedOrSkippingList(fields.sources); !list)
            return list.failure();
        return join(*request, progress);
    }
    request->sources = (*completed)->sources;
    request->expected = (*completed)->expected;
    for (const LostFile& file : (*completed)->rebuilt)
        if (file.part != 0) rebuilt.push_back(file.part);
    return join(*request, progress);
}

}  // namespace

void splitOnWindow(const SplitFields& fields, CommandWindow& window) {
    // The engine knows nothing of a size field; an empty one is missing input all the same.
    if (fields.partSize.empty()) {
        window.showError(splitFieldsMissingText());
        return;
    }
    SplitProgress progress(window);
    const Outcome outcome = split(splitRequest(fields), progress);
    if (std::holds_alternative<InputMissing>(outcome)) {
        window.showError(splitFieldsMissingText());
        return;
    }
    putAtRest(window, Bar::split);
    if (const auto* done = std::get_if<Done>(&outcome)) {
        window.showNotice(splitDoneText(fields.source, done->count, fields.partSize));
        window.clearSource();
    } else {
        window.clearSource();
        window.showError(splitFailureText(std::get<Failure>(outcome), fields.partSize));
    }
}

void joinOnWindow(const JoinFields& fields, CommandWindow& window) {
    JoinProgress progress(window);
    std::vector<std::int64_t> rebuilt;
    const Outcome outcome = joinFrom(fields, progress, rebuilt);
    if (std::holds_alternative<InputMissing>(outcome)) {
        window.showError(joinInputMissingText());
    } else if (const auto* done = std::get_if<Done>(&outcome)) {
        // Unlike the split's, the join's notice shows over the page as the join left it.
        window.showNotice(rebuilt.empty() ? joinDoneText(fields.destination, done->inPlace)
                                          : joinDoneText(fields.destination, done->inPlace) +
                                                " " + partsRebuiltText(rebuilt));
        putAtRest(window, Bar::join);
    } else {
        putAtRest(window, Bar::join);
        window.showError(joinFailureText(std::get<Failure>(outcome)));
    }
}

}  // namespace mervaro
