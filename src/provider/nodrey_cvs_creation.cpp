// Creating repositories on a local disk and folders ("modules") in an
// existing repository.

#include <mutex>
#include <string>
#include <vector>

#include "infra/path_parts.h"
#include "infra/path_text.h"
#include "infra/test_mode.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_admin.h"
#include "provider/com_error_convention.h"
#include "provider/known_urls.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "ui/message_box.h"

namespace harbrook::provider {
namespace {

constexpr char kFileScheme[] = "file://";

// The local folder a normalised file URL names, its escapes decoded ("my%20repo"
// is the folder "my repo", the one the URL reaches afterwards). The host form
// (file://server/share) names no local folder here.
bool LocalRepositoryPath(const std::string& url, std::string& path) {
    path = infra::DecodeUrlEscapes(url.substr(std::char_traits<char>::length(kFileScheme)));
    return path.starts_with('/');
}

// Whether a failed Mkdir says that the folder above the target is missing.
bool ParentIsMissing(platform::HResult code) {
    return code == client::kPathNotFound || code == platform::DISP_E_EXCEPTION;
}

}  // namespace

bool CNodreyCvs::CreateRepository(const std::string& url) {
    const std::string normal = NormalizeURL(url);
    WriteStatusLine(infra::Tr("Creating new Repository"));
    if (!normal.starts_with(kFileScheme)) {
        SetLastErrorText(infra::Tr("Repositories can be created  only using \"file:\" protocol."));
        return false;
    }
    std::string path;
    if (!LocalRepositoryPath(normal, path) || !infra::PathParts(path).CreateFolders()) {
        SetLastErrorText(infra::Tr("Cannot create directory:"));
        return false;
    }
    const infra::PathParts format(path + "/format");
    if (format.Exists() && !format.IsFolder()) {
        SetLastErrorText(infra::Tr("Local repository already exists"));
        return false;
    }

    int32_t answer = ui::IDNO;
    if (!infra::IsTestMode()) {
        ShowMessage(infra::Tr("You are about to create _NEW_ SVN repository. Press :\n\n"
                              "YES - to create BDB (database) repository (svn <=1.0)\n"
                              "NO - to create FSFS (file system) repository (svn >=1.1)\n"
                              "CANCEL - to cancel repository creation"),
                    infra::Tr("Question"), ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION, answer);
        if (answer == ui::IDCANCEL) {
            // Callers show the error text; without this they would show an
            // earlier operation's.
            SetLastErrorText(infra::Tr("Operation canceled by user"));
            return false;
        }
    }
    try {
        const auto admin = platform::CreateComponent<client::ISvnAdmin>(client::kSvnAdminClass);
        admin->Create(path, answer == ui::IDYES ? "bdb" : "fsfs");
    } catch (const platform::ComError& error) {
        // Unlike the client's failures, this one is not logged.
        SetLastErrorText(ComErrorHeader(error.Code(), ComComponent::SvnAdmin) + "\r\n" +
                         ComErrorDescription(error.Code(), error.Description()));
        return false;
    }
    return true;
}

bool CNodreyCvs::CreateModule(const std::string& parentUrl, const std::string& name) {
    WriteStatusLine(infra::Tr("Creating module : ") + parentUrl + "/" + name);
    std::string message;
    PrepareCommitMessage(message);

    auto makeFolder = [&](const std::string& folderUrl) {
        const auto paths =
            platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        paths->Add(folderUrl);
        Require(client_).Mkdir(paths.Get(), message);
    };

    // A separator at the end names no further level ("x/y/" is "x/y"); kept,
    // it would be climbed as an empty level and made again after "x/y".
    std::string levels = name;
    while (!levels.empty() && (levels.back() == '/' || levels.back() == '\\')) {
        levels.pop_back();
    }

    // Climbing works on the normalised text, so that levels the caller
    // separated with backslashes are climbed one by one as well.
    std::string target = NormalizeURL(parentUrl + "/" + levels);
    std::vector<std::string> pending;  // deepest first
    for (;;) {
        try {
            makeFolder(target);
            break;
        } catch (const platform::ComError& error) {
            if (!ParentIsMissing(error.Code())) {
                SetLastErrorText(error.Description());
                return false;
            }
        }
        const size_t slash = target.rfind('/');
        if (slash == std::string::npos) {
            SetLastErrorText(infra::Tr("Bad SVNURL"));
            return false;
        }
        pending.push_back(target.substr(slash + 1));
        target.erase(slash);
    }
    for (auto level = pending.rbegin(); level != pending.rend(); ++level) {
        target += "/" + *level;
        if (!CallComponent([&] { makeFolder(NormalizeURL(target)); })) {
            return false;
        }
    }

    // Listings remembered before stay true: the new folders join them.
    std::string folderUrl = NormalizeURL(parentUrl);
    std::string rest = levels;
    for (char& c : rest) {
        if (c == '\\') {
            c = '/';
        }
    }
    const std::lock_guard guard(ProviderLock());
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string part = rest.substr(0, slash);
        AddKnownEntry(folderUrl, part);
        if (slash == std::string::npos) {
            break;
        }
        folderUrl += "/" + part;
        rest.erase(0, slash + 1);
    }
    return true;
}

}  // namespace harbrook::provider
