#include "dialogs/issue_links.h"

#include <stdexcept>

namespace harbrook::dialogs {

namespace {
[[noreturn]] void NotBuilt() {
    throw std::logic_error("the issue links are not built yet");
}
}  // namespace

BugtraqRules LoadBugtraqRules(provider::CSccProvider&) {
    NotBuilt();
}
void MarkIssueLinks(ui::RichEdit&, const BugtraqRules&) {
    NotBuilt();
}
std::string IssueLinkTarget(const std::string&, const BugtraqRules&) {
    NotBuilt();
}

}  // namespace harbrook::dialogs
