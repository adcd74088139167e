/*
 * Logs the fraction in thousandths, rounded to the nearest, so 0.25 is recorded as "progress 250".
 */
#include "RecordingDesktop.h"

#include <cmath>

namespace mervaro::test {

void RecordingDesktop::showProgress(double fraction) {
    log.push_back("progress " + std::to_string(std::lround(fraction * 1000)));
}

}  // namespace mervaro::test
