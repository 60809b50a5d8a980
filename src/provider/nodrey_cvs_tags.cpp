// Tags and branches in the repository: the tracking list other tools read,
// and the repository copy that makes a tag or a branch.

#include <string>
#include <vector>

#include "infra/texts.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/nodrey_cvs.h"
#include "provider/tag_list.h"

namespace harbrook::provider {

// The list is cleared first, so it is left empty when the property cannot be read. The
// "subclipse:tags" property is read at HEAD and parsed as a whole.
bool CNodreyCvs::GetTagList(const std::string& url, std::vector<TagEntry>& tags) {
    tags.clear();
    std::string value;
    if (!GetProperty(url, "subclipse:tags", "HEAD", "", false, value)) {
        return false;
    }
    tags = ParseTagList(value);
    return true;
}

bool CNodreyCvs::CopyURL(const std::string& sourceUrl, const std::string& revision,
                         const std::string& destinationUrl, const std::string& message) {
    // The message is prepared on a copy, so the caller's text is left as it was.
    std::string finalMessage = message;
    PrepareCommitMessage(finalMessage);
    WriteStatusLine(std::string(infra::Tr("Copying files: from ")) + sourceUrl + infra::Tr(" to ") +
                    destinationUrl);
    // Makes a one-entry source list and a one-entry destination list and copies between them at
    // the given revision. Any thrown error makes the answer false.
    return CallComponent([&] {
        const auto sources =
            platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        const auto destinations =
            platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        Require(sources).Add(sourceUrl);
        Require(destinations).Add(destinationUrl);
        Require(client_).Copy(sources.Get(), destinations.Get(), finalMessage, revision);
    });
}

}  // namespace harbrook::provider
