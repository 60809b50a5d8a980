/*
 * Reads svn:externals property text into entries and finds which entry a path below the defining
 * folder belongs to. ParseExternalsDefinition turns every backslash into a slash, splits the text
 * into lines and words, tries NewStyleEntry on each line, and falls back to the old-style word
 * positions when it refuses. MatchExternalsEntry then tests a relative path against each entry's
 * folder in turn.
 */
#include "provider/externals_definition.h"

#include <optional>
#include <utility>

#include "platform/text_case.h"
#include "provider/text_runs.h"

namespace harbrook::provider {
namespace {

bool IsAbsoluteUrl(std::string_view word) {
    // A word counts as a URL only when it contains "://", so a line using "^/" or "//" is never
    // read as new style and falls through to the old-style reading.
    return word.find("://") != std::string_view::npos;
}

// "URL[@peg] folder" with an optional "-r N" or "-rN" before the URL, the
// form every client since 1.5 writes. A pinned revision wins over a peg.
std::optional<ExternalsEntry> NewStyleEntry(const std::vector<std::string>& words) {
    std::string revision;
    size_t url = 0;
    // "-r 5 URL folder": four words, revision "5", the URL at index 2.
    if (words.size() == 4 && words[0] == "-r") {
        revision = words[1];
        url = 2;
    } else if (words.size() == 3 && words[0].starts_with("-r") && words[0].size() > 2) {
        revision = words[0].substr(2);
        url = 1;
    } else if (words.size() != 2) {
        return std::nullopt;
    }
    // The URL must come first and the folder must not look like a URL; otherwise the old-style
    // reading gets the line.
    if (!IsAbsoluteUrl(words[url]) || IsAbsoluteUrl(words[url + 1])) {
        return std::nullopt;
    }
    std::string location = words[url];
    // A peg follows the path; an "@" in the host part is a user name.
    const size_t path = location.find('/', location.find("://") + 3);
    if (const size_t at = location.rfind('@');
        path != std::string::npos && at != std::string::npos && at > path) {
        if (revision.empty()) {
            revision = location.substr(at + 1);
        }
        location.erase(at);
    }
    return ExternalsEntry{words[url + 1], revision, location};
}

}  // namespace

std::vector<ExternalsEntry> ParseExternalsDefinition(std::string_view text) {
    std::string slashed(text);
    for (char& c : slashed) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::vector<ExternalsEntry> entries;
    for (const std::string& line : SplitAtRuns(slashed, "\r\n")) {
        const std::vector<std::string> words = SplitAtRuns(line, " \t");
        if (words.size() < 2 || words.size() > 4) {
            continue;
        }
        if (auto entry = NewStyleEntry(words)) {
            entries.push_back(std::move(*entry));
            continue;
        }
        // Old style "folder -r N URL" needs exactly four words; a three-word "folder -r URL" gives
        // no entry.
        if (words[1] == "-r") {
            if (words.size() == 4) {
                entries.push_back({words[0], words[2], words[3]});
            }
        } else if (words[1].starts_with("-r")) {
            if (words.size() >= 3) {
                entries.push_back({words[0], words[1].substr(2), words[2]});
            }
        } else {
            // "folder URL": any further words are dropped, and neither word is checked for being a
            // URL.
            entries.push_back({words[0], "", words[1]});
        }
    }
    return entries;
}

std::optional<ExternalsMatch> MatchExternalsEntry(const std::vector<ExternalsEntry>& entries,
                                                  std::string_view relative) {
    // Entries are tried in order and the first fit wins, not the longest folder.
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& folder = entries[i].folder;
        if (folder.size() > relative.size() ||
            !platform::EqualsIgnoringCase(folder, relative.substr(0, folder.size()))) {
            continue;
        }
        const std::string_view rest = relative.substr(folder.size());
        // The folder must end at a separator, so "lib" does not match "library/x". Folder
        // "ext/lib" with "EXT/lib/a.c" gives remainder "/a.c".
        if (rest.empty() || rest.front() == '/' || rest.front() == '\\') {
            return ExternalsMatch{i, std::string(rest)};
        }
    }
    return std::nullopt;
}

}  // namespace harbrook::provider
