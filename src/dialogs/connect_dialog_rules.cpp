#include "dialogs/connect_dialog_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "infra/path_parts.h"
#include "infra/path_text.h"
#include "platform/text_case.h"

namespace harbrook::dialogs::connect {
namespace {

std::string WithForwardSlashes(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string WithoutOuterSlashes(std::string_view text) {
    const size_t first = text.find_first_not_of('/');
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of('/');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string TidyUrl(std::string_view text) {
    std::string url = WithForwardSlashes(text);
    // A local folder typed (or picked) as the URL: its leading "/" is the
    // path itself and must survive the trimming below.
    if (url.starts_with('/')) {
        const std::string path = WithoutOuterSlashes(url);
        if (!path.empty()) {
            url = "file:///" + path;
        }
    }
    url = WithoutOuterSlashes(url);
    if (url.size() >= 3 && url[1] == ':' && url[2] == '/' && (url.size() == 3 || url[3] != '/')) {
        url = "file:///" + url;
    }
    return url;
}

std::string TidyModule(std::string_view text) {
    return WithoutOuterSlashes(WithForwardSlashes(text));
}

std::string ModuleBelow(const std::string& canonical, const std::string& url) {
    return canonical.size() > url.size() + 1 ? canonical.substr(url.size() + 1) : std::string();
}

bool SplitAtLongestRoot(const std::vector<std::string>& roots, std::string& url,
                        std::string& rest) {
    // Compared as the provider stores URLs, escapes decoded, and only from
    // the start: a root's text met further inside a URL names another place.
    const std::string withSlash = infra::DecodeUrlEscapes(url) + "/";
    const std::string* best = nullptr;
    size_t bestSize = 0;
    for (const auto& root : roots) {
        if (root.empty()) {
            continue;
        }
        const std::string decoded = infra::DecodeUrlEscapes(root);
        if (decoded.size() > bestSize && withSlash.starts_with(decoded + "/")) {
            best = &root;
            bestSize = decoded.size();
        }
    }
    if (best == nullptr) {
        return false;
    }
    rest = withSlash.substr(bestSize + 1);
    if (!rest.empty() && rest.back() == '/') {
        rest.pop_back();
    }
    url = *best;
    return true;
}

std::optional<std::string> PullRevision(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return "HEAD";
    }
    const std::string_view trimmed = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (platform::EqualsIgnoringCase(trimmed, "HEAD")) {
        return "HEAD";
    }
    int32_t number = 0;
    const auto [end, failure] =
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    if (failure != std::errc() || end != trimmed.data() + trimmed.size() ||
        !std::isdigit(static_cast<unsigned char>(trimmed.front()))) {
        return std::nullopt;
    }
    return std::to_string(number);
}

std::string LocalPathHoldingModule(std::string_view localPath, std::string_view module) {
    if (localPath.find(module) != std::string_view::npos) {
        return std::string(localPath);
    }
    return infra::PathParts(std::string(localPath) + "/" + std::string(module)).Full();
}

std::optional<std::string> LocalPathForNewModule(std::string_view localPath,
                                                 std::string_view lastModule,
                                                 std::string_view newModule) {
    // The module is the tail of the path: its last occurrence, so that a
    // short module name met earlier in the path does not cut the path there.
    const size_t at = localPath.rfind(lastModule);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string path(at == 0 ? localPath : localPath.substr(0, at));
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += newModule;
    if (newModule.ends_with('/')) {
        path += '/';
    }
    return path;
}

std::string LocalPathInFolder(std::string_view folder, std::string_view localPath,
                              std::string_view lastModule) {
    std::string path(folder);
    // Without a module the picked folder is the path itself, not a folder
    // with an empty name below it.
    if (lastModule.empty() || localPath.find(lastModule) == std::string_view::npos) {
        return path;
    }
    if (!path.ends_with('/')) {
        path += '/';
    }
    return path + std::string(lastModule);
}

void RemoveFirst(std::vector<std::string>& list, const std::string& entry) {
    const auto found = std::find(list.begin(), list.end(), entry);
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace harbrook::dialogs::connect
