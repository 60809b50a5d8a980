/*
 * Compares repository paths and URLs by whole path components. HalvesOf splits a URL at the first
 * "/" after "://" into its origin and its path. WithoutTrailingSlashes trims trailing slashes but
 * keeps a lone "/". CoversPath, SplitAtRoot, UrlEndsWithPath and PathBeforeCopies all build on
 * these two helpers. SplitAtRoot and UrlEndsWithPath decode escapes first, while CoversPath and
 * PathBeforeCopies compare their text exactly as given.
 */
#include "provider/repository_paths.h"

#include "infra/path_text.h"
#include "platform/text_case.h"

namespace harbrook::provider {
namespace {

std::string_view WithoutTrailingSlashes(std::string_view text) {
    // Trimming stops at one character, so "/" and "///" both give "/", the form that CoversPath
    // and SplitAtRoot treat as the top.
    while (text.size() > 1 && text.back() == '/') {
        text.remove_suffix(1);
    }
    return text;
}

// "scheme://host" and the path after it ("" when there is none).
struct UrlHalves {
    std::string_view origin;
    std::string_view path;
};

std::optional<UrlHalves> HalvesOf(std::string_view url) {
    const size_t separator = url.find("://");
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    const size_t pathStart = url.find('/', separator + 3);
    if (pathStart == std::string_view::npos) {
        // With no slash after the host, the whole URL is the origin and the path is empty.
        return UrlHalves{url, {}};
    }
    return UrlHalves{url.substr(0, pathStart), url.substr(pathStart)};
}

}  // namespace

bool CoversPath(std::string_view base, std::string_view path) {
    base = WithoutTrailingSlashes(base);
    if (base == "/") {
        return path.starts_with('/');
    }
    // Checking the character right after the prefix keeps base "/t/b.c" from covering "/t/b.cpp"
    // while still covering "/t/b.c/x".
    return path.starts_with(base) && (path.size() == base.size() || path[base.size()] == '/');
}

std::optional<RootSplit> SplitAtRoot(std::string_view root, std::string_view url) {
    const std::string decodedRoot = infra::DecodeUrlEscapes(root);
    const std::string decodedUrl = infra::DecodeUrlEscapes(url);
    const auto rootHalves = HalvesOf(decodedRoot);
    const auto urlHalves = HalvesOf(decodedUrl);
    // A side without "://" or a different origin has no split.
    if (!rootHalves || !urlHalves ||
        !platform::EqualsIgnoringCase(rootHalves->origin, urlHalves->origin)) {
        return std::nullopt;
    }
    // An empty root path is the server's top: every path lies below it.
    const std::string_view rootPath =
        rootHalves->path.empty() ? std::string_view("/") : WithoutTrailingSlashes(rootHalves->path);
    const std::string_view urlPath =
        urlHalves->path.empty() ? std::string_view("/") : WithoutTrailingSlashes(urlHalves->path);
    if (!CoversPath(rootPath, urlPath)) {
        return std::nullopt;
    }
    // A top root takes up no characters, so the whole URL path lies below it.
    const size_t rootLength = rootPath == "/" ? 0 : rootPath.size();
    std::string below(urlPath.substr(rootLength));
    RootSplit split;
    split.rootPart = std::string(urlHalves->origin) + std::string(urlPath.substr(0, rootLength));
    split.path = below.empty() ? "/" : below;
    return split;
}

bool UrlEndsWithPath(std::string_view url, std::string_view path) {
    const std::string decodedUrl = infra::DecodeUrlEscapes(url);
    std::string tail = infra::DecodeUrlEscapes(WithoutTrailingSlashes(path));
    // An empty or top path would match every URL, so it matches none.
    if (tail.empty() || tail == "/") {
        return false;
    }
    if (!tail.starts_with('/')) {
        tail.insert(0, "/");
    }
    const auto halves = HalvesOf(decodedUrl);
    const std::string_view urlPath =
        halves ? WithoutTrailingSlashes(halves->path) : WithoutTrailingSlashes(decodedUrl);
    return urlPath.ends_with(tail);
}

std::optional<std::string> PathBeforeCopies(std::string_view tracked,
                                            const std::vector<CopiedItem>& items) {
    const CopiedItem* deepest = nullptr;
    for (const CopiedItem& item : items) {
        if (item.copyFromPath.empty() || !CoversPath(item.path, tracked)) {
            continue;
        }
        // Of several covering copies the longest path wins, and a tie keeps the earlier item.
        if (deepest == nullptr || item.path.size() > deepest->path.size()) {
            deepest = &item;
        }
    }
    if (deepest == nullptr) {
        return std::nullopt;
    }
    const std::string_view base = WithoutTrailingSlashes(deepest->path);
    // Tracked "/t/b/x.c" under item "/t/b" copied from "/s/b" leaves "/x.c" here, then "x.c" after
    // the loop, giving "/s/b/x.c".
    std::string_view relative = tracked.substr(base == "/" ? 0 : base.size());
    while (relative.starts_with('/')) {
        relative.remove_prefix(1);
    }
    const std::string source(WithoutTrailingSlashes(deepest->copyFromPath));
    if (relative.empty()) {
        return source;
    }
    // A source of "/" is dropped before joining, so "x.c" gives "/x.c" rather than "//x.c".
    return (source == "/" ? std::string() : source) + "/" + std::string(relative);
}

}  // namespace harbrook::provider
