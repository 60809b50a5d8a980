#include "dialogs/history_row_actions.h"

#include <stdexcept>

namespace harbrook::dialogs::history {

namespace {
[[noreturn]] void NotBuilt() {
    throw std::logic_error("the history row actions are not built yet");
}
}  // namespace

void ViewRevision(provider::CSccProvider&, const std::string&, const std::string&, ui::Hwnd) {
    NotBuilt();
}
void AnnotateRevision(provider::CSccProvider&, const std::string&, const std::string&, ui::Hwnd) {
    NotBuilt();
}
bool OverwriteWithRevision(provider::CSccProvider&, const std::string&, const std::string&,
                           ui::Hwnd) {
    NotBuilt();
}
void ChangeFileType(provider::CSccProvider&, const std::string&, const std::string&, ui::Hwnd) {
    NotBuilt();
}
void SolveConflict(provider::CSccProvider&, const std::string&, ui::Hwnd) {
    NotBuilt();
}

}  // namespace harbrook::dialogs::history
