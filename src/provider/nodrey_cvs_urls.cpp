// Working copies and repository URLs: whether a folder is a working-copy
// folder, which URL and repository root it has, whether a URL exists (with
// the process-wide memory of what repositories listed), and the known roots.

#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/path_text.h"
#include "infra/setting_names.h"
#include "infra/startup.h"
#include "infra/test_mode.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/com_error_convention.h"
#include "provider/known_urls.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"
#include "provider/url_discovery.h"
#include "provider/wc_layout.h"
#include "ui/message_box.h"

namespace harbrook::provider {
namespace {

// Requires the client and queries it for T. A missing interface is thrown as E_NOINTERFACE, so
// callers run this inside CallComponent or a try block.
template <class T>
platform::ComPtr<T> InterfaceOf(const platform::ComPtr<client::ISvnClient>& client) {
    Require(client);
    auto other = client.As<T>();
    if (!other) {
        throw platform::ComError(platform::E_NOINTERFACE);
    }
    return other;
}

// For example, "a/b//" becomes "a/b", and "/" becomes "".
std::string WithoutTrailingSlashes(std::string text) {
    while (!text.empty() && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

}  // namespace

// Built anew on each call from the client's working-copy interface and the admin folder name.
CWcLayout CNodreyCvs::Layout() const {
    return CWcLayout(client_.As<client::ISvnWorkingCopy>(), infra::AdminFolderName());
}

bool CNodreyCvs::IsControlledFolder(const std::string& path) {
    return ClassifyFolder(path) == FolderUse::Controlled;
}

// A cached "controlled" mark answers at once. Any other case asks the client and caches the
// result. The lock is released while the client works and taken again only to store the answer.
CNodreyCvs::FolderUse CNodreyCvs::ClassifyFolder(const std::string& path) {
    const infra::PathParts parts(path);
    const std::string key = parts.Full();
    {
        const std::lock_guard guard(ProviderLock());
        const CSessionCache* cache = ActiveCache(projectUrl_);
        if (cache != nullptr && cache->HasPathFlags(key, kPathControlled)) {
            return FolderUse::Controlled;
        }
    }
    bool controlled = false;
    // A path that does not exist gives NotControlled with an error text, and that answer is cached
    // like any other.
    if (!parts.Exists()) {
        SetLastErrorText(infra::Tr("Invalid local path : ") + path);
    } else {
        try {
            controlled = Layout().IsWorkingCopyFolder(path);
        } catch (const platform::ComError& error) {
            // A failing client says nothing about the folder: nothing is remembered.
            ReportComError(error.Code(), error.Description());
            // Both failure outcomes return before the cache is touched. Only an upgrade-required
            // code is told apart, as NeedsUpgrade.
            if (error.Code() != client::kUpgradeRequired) {
                return FolderUse::Failed;
            }
            infra::WriteDebugLog(("Working copy needs an upgrade: " + key).c_str());
            return FolderUse::NeedsUpgrade;
        } catch (const std::bad_alloc&) {
            ReportComError(platform::E_OUTOFMEMORY, {});
            return FolderUse::Failed;
        }
    }
    const std::lock_guard guard(ProviderLock());
    if (CSessionCache* cache = ActiveCache(projectUrl_)) {
        if (controlled) {
            // Each answer marks the flag for its result and passes the opposite flag as the second
            // argument.
            cache->SetPathFlags(key, kPathControlled, kPathNotControlled);
        } else {
            cache->SetPathFlags(key, kPathNotControlled, kPathControlled);
        }
    }
    return controlled ? FolderUse::Controlled : FolderUse::NotControlled;
}

// Each distinct reason is shown at most once per instance, and repeats return silently. In test
// mode the reason is still recorded but no box appears.
void CNodreyCvs::ReportUnusableWorkingCopy() {
    const std::string reason = LastErrorText();
    {
        const std::lock_guard guard(instanceLock_);
        if (!unusableReported_.insert(reason).second) {
            return;
        }
    }
    if (!infra::IsTestMode()) {
        int32_t ignored = 0;
        ShowMessage(reason, infra::Tr("SVN error"), ui::MB_ICONERROR, ignored);
    }
}

std::string CNodreyCvs::NormalizeURL(const std::string& text) {
    return NormalizeUrlText(text);
}

bool CNodreyCvs::CheckURL(const std::string& url, std::string* canonical) {
    const std::string normal = NormalizeUrlText(url);
    // A "/" at the end names the same folder: without it the name after the
    // last "/" would be empty and never found among the listed ones.
    const UrlParts parts = SplitAtLastSlash(WithoutTrailingSlashes(normal));
    {
        const std::lock_guard guard(ProviderLock());
        // The canonical URL uses the entry as stored, not the caller's spelling.
        if (auto known = FindKnownEntry(parts.parent, parts.name)) {
            if (canonical != nullptr) {
                *canonical = parts.parent + "/" + *known;
            }
            return true;
        }
    }

    WriteStatusLine(infra::Tr("Checking connection to SVNURL :") + normal);
    bool parentAnswers = false;
    try {
        Require(client_).Probe(parts.parent, "HEAD");
        parentAnswers = true;
    } catch (const platform::ComError&) {
        // A repository's root has no parent to list: the URL answers itself below.
    }

    if (parentAnswers) {
        KnownNameSet names;
        const bool listed = CallComponent([&] {
            const auto list = Require(client_).List(parts.parent, "HEAD", "HEAD", false);
            // Items are numbered from 1 through Count inclusive.
            for (int32_t i = 1; i <= Require(list).Count(); ++i) {
                std::string name = list->Item(i);
                // Listed folders can end in "/". The slashes are stripped so that names compare
                // with parts.name.
                while (!name.empty() && name.back() == '/') {
                    name.pop_back();
                }
                names.insert(std::move(name));
            }
        });
        // If the listing fails, nothing is remembered for the parent.
        if (!listed) {
            return false;
        }
        std::optional<std::string> stored;
        {
            const std::lock_guard guard(ProviderLock());
            if (const auto found = names.find(parts.name); found != names.end()) {
                stored = *found;
            }
            // The whole listing is kept even when the name is missing, so later checks of sibling
            // names in the same parent need no server call.
            StoreKnownEntries(parts.parent, std::move(names));
        }
        if (!stored) {
            SetLastErrorText(infra::Tr("Module is not known on server."));
            return false;
        }
        if (canonical != nullptr) {
            *canonical = parts.parent + "/" + *stored;
        }
        return true;
    }

    // This is set before the probe, so the caller gets the normalized URL even when the probe
    // fails.
    if (canonical != nullptr) {
        *canonical = normal;
    }
    try {
        Require(client_).Probe(normal, "HEAD");
        return true;
    } catch (const platform::ComError& error) {
        SetLastErrorText(ComErrorDescription(error.Code(), error.Description()));
        return false;
    }
}

// Drops the one remembered name, keyed by the same normalized, slash-trimmed parent and name that
// CheckURL uses.
void CNodreyCvs::ForgetURL(const std::string& url) {
    // Entries are kept under the spelling CheckURL looks them up by.
    const UrlParts parts = SplitAtLastSlash(WithoutTrailingSlashes(NormalizeURL(url)));
    const std::lock_guard guard(ProviderLock());
    ForgetKnownEntry(parts.parent, parts.name);
}

// Any client error, whether from a missing interface or a missing URL, gives false, the same
// answer as a file.
bool CNodreyCvs::IsURLFolder(const std::string& url) {
    platform::ComPtr<client::ISvnClient2> second;
    if (!CallComponent([&] { second = InterfaceOf<client::ISvnClient2>(client_); })) {
        return false;
    }
    try {
        return second->GetNodeKind(url, "HEAD") == client::kNodeFolder;
    } catch (const platform::ComError&) {
        return false;
    }
}

// The known roots come from the settings list and are matched by MatchKnownRootIn, which may fill
// url and rest.
bool CNodreyCvs::MatchKnownRoot(std::string& url, std::string& rest) {
    std::vector<std::string> roots;
    GetSettingList(std::string(infra::settings::kKnownRoots.name), roots);
    return MatchKnownRootIn(roots, url, rest);
}

bool CNodreyCvs::GetURLForFolder(const std::string& path, std::string& url) {
    // An empty path returns before url is cleared, so the caller's url is left as it was.
    if (path.empty()) {
        SetLastErrorText(infra::Tr("Can't get SVN URL for empty path"));
        return false;
    }
    url.clear();
    if (!IsControlledFolder(path)) {
        SetLastErrorText(infra::Tr("Path is not controlled: ") + path);
        return false;
    }
    infra::WriteDebugLog(
        ("Get URL for folder >> " + infra::PathParts(path).Full() + " : ").c_str());
    std::string clientUrl;
    if (!CallComponent(
            [&] { clientUrl = InterfaceOf<client::ISvnWorkingCopy>(client_)->GetURL(path); })) {
        return false;
    }
    infra::WriteDebugLog(("Have got URL = " + clientUrl + " ").c_str());
    // The client's URL is stored in the same spelling that PlaceInLine compares against.
    url = StoredFolderUrl(clientUrl);
    return true;
}

// A URL is read at HEAD, which may reach the server. A local path passes an empty revision. Both
// the URL and the root come back with escapes decoded.
bool CNodreyCvs::GetSVNURL2(const std::string& pathOrUrl, std::string& url, std::string& root) {
    infra::WriteDebugLog(("GetSVNURL2: checking " + pathOrUrl + "...").c_str());
    std::string revision;
    if (infra::IsURL(pathOrUrl)) {
        infra::WriteDebugLog("GetSVNURL2: URL detected, remote connection is possible!");
        revision = "HEAD";
    }
    ExtendedInfo info;
    if (!GetExtendedInfo(pathOrUrl, "", revision, false, info)) {
        return false;
    }
    url = infra::DecodeUrlEscapes(info.url);
    root = infra::DecodeUrlEscapes(info.repositoryRoot);
    infra::WriteDebugLog(("GetSVNURL2: SVNURL = " + url + ", SVNROOT = " + root).c_str());
    return true;
}

bool CNodreyCvs::GetRepositoryRoot(const std::string& pathOrUrl, std::string& root) {
    return CallComponent(
        [&] { root = InterfaceOf<client::ISvnClient2>(client_)->GetRepositoryRoot(pathOrUrl); });
}

// Asks for info on the single path and keeps only the first record, even when recurse returns
// more. An empty entry list throws through Require, which makes the answer false.
bool CNodreyCvs::GetExtendedInfo(const std::string& path, const std::string& pegRevision,
                                 const std::string& revision, bool recurse, ExtendedInfo& info) {
    WriteStatusLine(infra::Tr("Get extended info for : ") + path);
    return CallComponent([&] {
        const auto paths =
            platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        paths->Add(path);
        const auto entries = Require(client_).Info(paths.Get(), pegRevision, revision, recurse);
        info = Require(Require(entries).Item(1)).Record();
    });
}

}  // namespace harbrook::provider
