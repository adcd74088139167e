/*
 * Each box records the bar and the state of the starts at the moment it shows. Control changes are
 * logged only where they differ from the stored controls. Each bar call notes which bar it set
 * before logging and calling its hook.
 */
#include "RecordingWindow.h"

namespace mervaro::test {

void RecordingWindow::showBox(const std::string& entry) {
    const bool enabled = controls.splitStartEnabled && controls.joinStartEnabled;
    log.push_back(entry + " [bar " + std::to_string(barPosition) + "/" +
                  std::to_string(barMaximum) + (enabled ? ", enabled]" : ", disabled]"));
    if (whileBoxShown) whileBoxShown();
}

void RecordingWindow::showError(const std::string& text) { showBox("error: " + text); }

void RecordingWindow::showNotice(const std::string& text) { showBox("notice: " + text); }

// Compares against the stored controls before replacing them, so only transitions are logged; the
// starts count as enabled only when both are.
void RecordingWindow::setControls(const Controls& next) {
    if (next.inputs != controls.inputs) log.push_back(next.inputs ? "unlock" : "lock");
    const bool wasEnabled = controls.splitStartEnabled && controls.joinStartEnabled;
    const bool enabled = next.splitStartEnabled && next.joinStartEnabled;
    if (enabled != wasEnabled) log.push_back(enabled ? "enable" : "disable");
    controls = next;
}

void RecordingWindow::setBarMaximum(Bar bar, std::int64_t maximum) {
    bars.insert(bar);
    barMaximum = maximum;
    log.push_back("maximum " + std::to_string(maximum));
}

void RecordingWindow::setBarPosition(Bar bar, std::int64_t position) {
    bars.insert(bar);
    barPosition = position;
    log.push_back("position " + std::to_string(position));
    if (whenMoved) whenMoved(position);
}

}  // namespace mervaro::test
