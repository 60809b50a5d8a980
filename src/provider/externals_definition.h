#pragma once

// The svn:externals lines, old style ("folder [-r N] URL") and new style
// ("[-r N] URL[@peg] folder"), and how a path below the folder that defines
// them finds its entry.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::provider {

struct ExternalsEntry {
    std::string folder;    // relative to the defining folder, "/" between levels
    std::string revision;  // empty: not pinned
    std::string url;
    bool operator==(const ExternalsEntry&) const = default;
};

// Backslashes become "/"; lines are split at runs of line breaks, words at
// runs of blanks and tabs. A line of two to four words gives an entry. A
// line whose URL (a word with "://") comes before a folder that is not one is
// new style: "[-r N | -rN] URL[@peg] folder". Otherwise it is old style:
// "folder -r N URL" (exactly four words), "folder -rN URL ..." (at least
// three), else "folder URL ...". Every other line is passed over. Relative
// URLs ("^/", "//") are not resolved.
std::vector<ExternalsEntry> ParseExternalsDefinition(std::string_view text);

// The first entry whose folder is the start of `relative` (ignoring letter
// case) followed there by its end, "/" or "\"; its index and the rest of
// `relative` after the entry's folder (empty or starting with the
// separator).
struct ExternalsMatch {
    size_t index = 0;
    std::string remainder;
};
std::optional<ExternalsMatch> MatchExternalsEntry(const std::vector<ExternalsEntry>& entries,
                                                  std::string_view relative);

}  // namespace harbrook::provider
