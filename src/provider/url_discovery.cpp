/*
 * Turns typed URLs and paths into one stored spelling and matches URLs against known roots.
 * NormalizeUrlText trims the text and lower-cases the scheme only to test it, so the result keeps
 * the typed scheme spelling. It then chooses a prefix and sends local paths through WithDiskCase
 * before turning every backslash into a slash. StoredFolderUrl decodes escapes in a client URL
 * before normalising. SplitAtLastSlash and MatchKnownRootIn work on finished text only.
 */
#include "provider/url_discovery.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "infra/path_parts.h"
#include "infra/path_text.h"

namespace harbrook::provider {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Empty or all-blank text gives an empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsKnownScheme(std::string_view lowerScheme) {
    constexpr std::array<std::string_view, 5> kSchemes = {"file", "http", "https", "svn",
                                                          "svn+ssh"};
    return std::find(kSchemes.begin(), kSchemes.end(), lowerScheme) != kSchemes.end();
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// "C:" or "C:/..." (never on this system, but the rule is kept).
bool IsDrivePath(std::string_view rest) {
    return rest.size() >= 2 && rest[1] == ':' && (rest.size() < 3 || rest[2] == '/') &&
           (rest.size() < 4 || rest[3] != '/');
}

// A local path that exists, in the letter case stored on disk. Names typed
// in another case only exist once corrected, so the correction comes first.
std::string WithDiskCase(const std::string& path) {
    // URLs come back untouched. For a path, the case-corrected spelling is used only when it
    // exists; otherwise the input comes back exactly as given.
    if (infra::IsURL(path)) {
        return path;
    }
    infra::PathParts parts(path);
    parts.CorrectCaseFromDisk();
    return parts.Exists() ? parts.Full() : path;
}

}  // namespace

std::string NormalizeUrlText(std::string_view typed) {
    const std::string_view text = Trim(typed);
    const size_t colon = text.find(':');
    const std::string_view scheme =
        colon == std::string_view::npos ? std::string_view() : text.substr(0, colon);
    const std::string lowerScheme = Lower(scheme);

    std::string prefix;
    std::string rest;
    bool local = false;
    // Text with no colon, or whose part before the first colon is not a known scheme, lands here;
    // "C:\x" has scheme "c" and so counts as a path.
    if (!IsKnownScheme(lowerScheme)) {
        // A local path.
        rest = text;
        prefix = !rest.empty() && IsSeparator(rest.front()) ? "file://" : "file:///";
        local = true;
    } else {
        size_t start = colon + 1;
        while (start < text.size() && (IsSeparator(text[start]) || text[start] == ':')) {
            ++start;
        }
        const size_t separators = start - colon - 1;
        rest = text.substr(start);
        if (lowerScheme != "file") {
            prefix = std::string(scheme) + "://";
        } else if (separators == 2 && !IsDrivePath(rest)) {
            prefix = "file://";  // file://host/share
        } else {
            prefix = "file:///";
            local = true;
        }
    }
    if (local) {
        rest = WithDiskCase(prefix == "file:///" ? "/" + rest : rest);
        prefix = "file://";
    }
    std::string url = prefix + rest;
    std::replace(url.begin(), url.end(), '\\', '/');
    return url;
}

std::string StoredFolderUrl(std::string_view clientUrl) {
    std::string url = NormalizeUrlText(infra::DecodeUrlEscapes(clientUrl));
    std::replace(url.begin(), url.end(), '\\', '/');
    return url;
}

UrlParts SplitAtLastSlash(std::string_view url) {
    const size_t slash = url.rfind('/');
    if (slash == std::string_view::npos) {
        return {{}, std::string(url)};
    }
    return {std::string(url.substr(0, slash)), std::string(url.substr(slash + 1))};
}

bool MatchKnownRootIn(const std::vector<std::string>& roots, std::string& url, std::string& rest) {
    const std::string withSlash = url + "/";
    for (const auto& root : roots) {
        if (root.empty()) {
            continue;
        }
        const size_t found = withSlash.find(root + "/");
        if (found == std::string::npos) {
            continue;
        }
        rest = withSlash.substr(found + root.size() + 1);
        if (!rest.empty() && rest.back() == '/') {
            rest.pop_back();
        }
        url = root;
        return true;
    }
    return false;
}

}  // namespace harbrook::provider
