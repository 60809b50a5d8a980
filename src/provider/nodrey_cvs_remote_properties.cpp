// Versioned properties of a repository folder changed without a working copy
// of the caller's: the folder alone is checked out at the newest revision
// into a temporary folder, its properties are changed there and committed in
// one revision, and the temporary folder goes whatever happened.
//
// The newest revision, not the provider's default one: a folder checked out
// at an older revision holds a base the repository has moved past, and its
// property commit fails as out of date. The folder alone, not its files:
// only its properties change, and its files may be large.

#include <optional>
#include <string>
#include <vector>

#include "infra/debug_log.h"
#include "infra/texts.h"
#include "platform/files.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {

class CNodreyCvs::RemoteFolderEdit {
  public:
    explicit RemoteFolderEdit(CNodreyCvs& provider) : provider_(provider) {}

    // False with the reason in LastErrorText().
    bool Open(const std::string& url) {
        folder_ = platform::TempFolder::Create("KDKelderry");
        if (!folder_) {
            SetLastErrorText(infra::Tr("Can't create temporary directory"));
            return false;
        }
        infra::WriteDebugLog(("Remote properties of " + url + " in " + Path()).c_str());
        return CallComponent([&] {
            Require(provider_.client_.As<client::ISvnClientEx>())
                .CheckoutFolderAlone(url, Path(), "HEAD");
        });
    }

    // The checked-out folder; its properties are those of the repository
    // folder.
    const std::string& Path() const { return folder_->Path(); }

    bool Commit(const std::string& message) {
        return provider_.CommitPaths({Path()}, message, false, false);
    }

  private:
    CNodreyCvs& provider_;
    std::optional<platform::TempFolder> folder_;
};

bool CNodreyCvs::SetRemoteProperties(const std::string& url, const std::vector<std::string>& names,
                                     const std::vector<std::string>& values,
                                     const std::string& message) {
    if (names.size() != values.size()) {
        return ReportComError(platform::E_INVALIDARG, "Each property needs one value");
    }
    RemoteFolderEdit edit(*this);
    if (!edit.Open(url)) {
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (!SetProperty(edit.Path(), names[i], values[i], false)) {
            return false;
        }
    }
    return edit.Commit(message);
}

bool CNodreyCvs::AppendToRemoteProperty(const std::string& url, const std::string& name,
                                        const std::string& line, const std::string& message) {
    RemoteFolderEdit edit(*this);
    if (!edit.Open(url)) {
        return false;
    }
    // Read where it is committed from: a change someone commits meanwhile
    // makes this commit out of date instead of being overwritten.
    std::string value;
    if (!GetProperty(edit.Path(), name, "", "", false, value)) {
        return false;
    }
    if (!value.empty() && value.back() != '\n') {
        value += "\r\n";
    }
    value += line;
    return SetProperty(edit.Path(), name, value, false) && edit.Commit(message);
}

}  // namespace harbrook::provider
