/*
 * Words what a repair, a join or a check says of a set's recovery data. Each English text is
 * translated first and then filled with quoted paths and numbers, in whichever language translated
 * returns.
 */
#include "cli/RecoveryWords.h"

#include "cli/Translation.h"
#include "engine/text/Quoted.h"

namespace mervaro {

std::string rebuiltNotice(const LostFile& file) {
    // A part number of 0 words the file by its path alone; any other number is given before the
    // path.
    if (file.part == 0) return filled(translated("Rebuilt %1"), {quoted(file.path)});
    return filled(translated("Rebuilt part %1 %2"), {std::to_string(file.part), quoted(file.path)});
}

std::string nothingLostNotice() {
    return translated("Every file the recovery data describes is whole: nothing to rebuild");
}

std::string lostFileText(const LostFile& file) {
    if (file.part == 0)
        return filled(
            translated(file.missing ? "%1 is missing" : "%1 does not match the recovery data"),
            {quoted(file.path)});
    return filled(translated(file.missing ? "part %1 %2 is missing"
                                          : "part %1 %2 does not match the recovery data"),
                  {std::to_string(file.part), quoted(file.path)});
}

std::string wholeByRecoveryText() {
    return translated("every file the recovery data describes is whole");
}

std::string recoveryHintText(const SetRecovery& recovery, const std::string& prefix) {
    // Where the recovery data holds a matrix, the hint is the repair command for this prefix.
    // Without one, it sets the count of lost files against how many the data can rebuild.
    if (recovery.matrix)
        return filled(translated("the recovery data can rebuild what is lost: mervaro-cli "
                                 "repair %1"),
                      {quoted(prefix)});
    return filled(translated("%1 file(s) lost; the recovery data can rebuild at most %2"),
                  {std::to_string(recovery.lost.size()), std::to_string(recovery.rebuildable)});
}

}  // namespace mervaro
