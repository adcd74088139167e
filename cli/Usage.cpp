/*
 * Builds the text --help prints from one English block, which translated looks up whole in the
 * run's catalogue and filled then completes with the default part size. The adjacent literals join
 * at compile time into a single key, so a translation replaces the usage as one piece rather than
 * line by line.
 */
#include "cli/Usage.h"

#include "cli/PartSize.h"
#include "cli/Translation.h"

namespace mervaro {

// Any edit to the English text, even to spacing or a single word, changes the key the catalogue is
// searched by, so until the Russian catalogue carries the new text a Russian run falls back to
// this English one. The exit statuses described at the end match main's kSucceeded, kFailed and
// kInputRefused (0, 1, 2), and the help option's note on "/?" matches isSystemHelpRequest on
// Windows.
std::string usageText() {
    // filled replaces only %1 here, with kDefaultPartSize as text: a translation must keep %1
    // where its language puts the number, or the default vanishes from its help. A percent sign
    // followed by any other digit survives, since a single value leaves %2 and above unmatched,
    // but a "%1" written for any other reason would be filled too.
    return filled(
        translated(
            "Usage:\n"
            "  mervaro-cli split [OPTION]... SOURCE FOLDER [SIZE]\n"
            "      Cuts SOURCE into parts of SIZE kilobytes (default %1), written as\n"
            "      FOLDER + \"Section\" + number + \".mvr\". FOLDER is a prefix used as it "
            "stands:\n"
            "      \"parts/\" writes parts/Section1.mvr, \"parts\" writes partsSection1.mvr.\n"
            "      SIZE may end in K, M, G or T for KiB … TiB (512K, 4M, 1G), or in KB, MB,\n"
            "      GB or TB for powers of 1000 (4MB is 4000000 bytes).\n"
            "      SOURCE \"-\" is standard input, redirected from a file or a block device.\n"
            "  mervaro-cli join [OPTION]... DEST SOURCE...\n"
            "  mervaro-cli join [OPTION]... DEST --parts PREFIX\n"
            "  mervaro-cli join [OPTION]... DEST --files0-from=FILE\n"
            "      Writes DEST as the SOURCE files one after another, in the order given.\n"
            "      DEST \"-\" is standard output.\n"
            "  mervaro-cli check [OPTION]... PREFIX\n"
            "      Checks the parts of PREFIX against PREFIX + \"Section.sha256\" without\n"
            "      joining them: one line on standard output for each one missing, of the\n"
            "      wrong size or damaged, and for parts left beside them by another split.\n"
            "\n"
            "Options:\n"
            "  -q, --quiet          no notice and no progress; failures are still told\n"
            "      --progress       progress even when standard error is not a terminal, and\n"
            "                       with -q\n"
            "      --sync           flush what was written to the device before ending:\n"
            "                       exit status 0 then means the bytes are on the device\n"
            "      --parts PREFIX   join PREFIXSection1.mvr, PREFIXSection2.mvr, ... in number\n"
            "                       order: those PREFIXSection.sha256 lists, each held to\n"
            "                       its checksum as it is copied; without that file, all\n"
            "                       there are, refused when one is missing or they are not\n"
            "                       all of one split\n"
            "      --checksums      for split: write FOLDER + \"Section.sha256\" after the last\n"
            "                       part, as sha256sum does: each part's checksum, then the\n"
            "                       source's\n"
            "      --files0-from=FILE  join the names in FILE, each ended by a NUL byte, in\n"
            "                       that order; FILE \"-\" is standard input (find -print0 |)\n"
            "      --as-listed      join parts of a split in the order given even when their\n"
            "                       numbers are out of order, as a shell's * puts Section10.mvr\n"
            "                       before Section2.mvr; without it such a list is refused\n"
            "  -h, --help           print this help and exit (also /? on Windows)\n"
            "      --version        print the version and exit\n"
            "  --                   end the options: the arguments after it are names\n"
            "A long option may be shortened to any beginning no other option shares.\n"
            "\n"
            "Notices, progress and reasons go to standard error; standard output carries only\n"
            "the bytes that \"join -\" writes and check's report. Messages are in Russian where\n"
            "the locale asks for it (LC_ALL, LC_MESSAGES or LANG), in English otherwise.\n"
            "\n"
            "Exit status: 0 done, 1 a file operation failed or a part is damaged (for check:\n"
            "a part listed is not whole), 2 missing input, a list of parts or a checksum file\n"
            "refused, no checksum file for check, or bad usage.\n"),
        {kDefaultPartSize});
}

}  // namespace mervaro
