/*
 * Fills the About page of the options sheet with the plug-in's version and the Subversion client's
 * version text, converting that client text so a multi-line edit control shows its line breaks and
 * tabs properly.
 */
#include "dialogs/about_prop_page.h"

#include <string>

#include "infra/texts.h"
#include "infra/version_text.h"
#include "resources/about_prop_page_template.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

CRightsPropPage::CRightsPropPage(provider::CSccProvider& provider)
    : ui::PropertyPage(AboutPropPageTemplate()), provider_(&provider) {}

bool CRightsPropPage::OnInitDialog() {
    SetItemText(kAboutPluginVersion, "Vestrel Harbrook plug-in version " + infra::VersionText());
    std::string version;
    // Only an empty text selects the translated notice; any non-empty text is converted and shown.
    provider_->GetClientVersion(version);
    SetItemText(kAboutClientVersion, version.empty() ? infra::Tr("Can not retrieve svn version")
                                                     : ClientVersionForDisplay(version));
    return true;
}

std::string ClientVersionForDisplay(const std::string& version) {
    std::string shown;
    // Leaves room for one extra character per 16, a guess at how many lone "\n" gain a "\r"; more
    // growth still works.
    shown.reserve(version.size() + version.size() / 16);
    for (size_t at = 0; at < version.size(); ++at) {
        const char c = version[at];
        if (c == '\t') {
            shown += ' ';
        } else if (c == '\n' && (at == 0 || version[at - 1] != '\r')) {
            shown += "\r\n";
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace harbrook::dialogs
