#include "dialogs/revision_property_edits.h"

#include <stdexcept>

namespace harbrook::dialogs::history {

namespace {
[[noreturn]] void NotBuilt() {
    throw std::logic_error("the revision property edits are not built yet");
}
}  // namespace

std::optional<std::string> RevisionUrlForRecord(provider::CSccProvider&, const std::string&,
                                                const std::string&) {
    NotBuilt();
}
std::optional<std::string> UpdateRevisionLog(provider::CSccProvider&, const std::string&,
                                             const std::string&, const std::string&, ui::Hwnd) {
    NotBuilt();
}
std::optional<std::string> UpdateRevisionDate(provider::CSccProvider&, const std::string&,
                                              const std::string&, ui::Hwnd) {
    NotBuilt();
}
std::optional<std::string> UpdateRevisionAuthor(provider::CSccProvider&, const std::string&,
                                                const std::string&, const std::string&, ui::Hwnd) {
    NotBuilt();
}

}  // namespace harbrook::dialogs::history
