/*
 * Turns revision text into an svn_opt_revision_t. Empty text is unspecified, the five keywords
 * match regardless of case, and anything else must be a non-negative decimal number or
 * ComError(E_INVALIDARG) is thrown. The overloads differ only in what an unspecified result
 * becomes: a given fallback, HEAD for a URL target, or an invalid revision number.
 */
#include "revision_text.h"

#include <strings.h>
#include <svn_path.h>

#include <charconv>

#include "platform/com_error.h"

namespace harbrook::component {

namespace {

struct Keyword {
    const char* text;
    svn_opt_revision_kind kind;
};

constexpr Keyword kKeywords[] = {
    {"HEAD", svn_opt_revision_head},           {"BASE", svn_opt_revision_base},
    {"COMMITTED", svn_opt_revision_committed}, {"PREV", svn_opt_revision_previous},
    {"WORKING", svn_opt_revision_working},
};

[[noreturn]] void BadRevision(const std::string& text) {
    throw platform::ComError(platform::E_INVALIDARG, "Unknown revision '" + text + "'");
}

}  // namespace

svn_opt_revision_t ParseRevision(const std::string& text) {
    svn_opt_revision_t revision{};
    revision.kind = svn_opt_revision_unspecified;
    // Empty text returns before the keyword and number checks, so it is never rejected.
    if (text.empty()) return revision;
    for (const auto& keyword : kKeywords) {
        // strcasecmp makes "head", "Head" and "HEAD" all match.
        if (strcasecmp(text.c_str(), keyword.text) == 0) {
            revision.kind = keyword.kind;
            return revision;
        }
    }
    long number = 0;
    // from_chars accepts no sign or whitespace at the front. "12a" leaves `end` short of the end,
    // and an overflow reports a failure. "-3" parses, and the range test then rejects it.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size() || number < 0) {
        BadRevision(text);
    }
    revision.kind = svn_opt_revision_number;
    revision.value.number = number;
    return revision;
}

svn_opt_revision_t ParseRevision(const std::string& text, svn_opt_revision_kind fallback) {
    svn_opt_revision_t revision = ParseRevision(text);
    // Only empty text takes the fallback; a keyword or a number is kept as parsed.
    if (revision.kind == svn_opt_revision_unspecified) revision.kind = fallback;
    return revision;
}

svn_opt_revision_t ParseRevisionFor(const char* target, const std::string& text) {
    svn_opt_revision_t revision = ParseRevision(text);
    // For a local path, empty text stays unspecified.
    if (revision.kind == svn_opt_revision_unspecified && svn_path_is_url(target)) {
        revision.kind = svn_opt_revision_head;
    }
    return revision;
}

svn_revnum_t RevisionNumber(const std::string& text) {
    const svn_opt_revision_t revision = ParseRevision(text);
    // Empty text and HEAD give SVN_INVALID_REVNUM, "42" gives 42, and BASE or the other keywords
    // throw.
    switch (revision.kind) {
        case svn_opt_revision_unspecified:
        case svn_opt_revision_head:
            return SVN_INVALID_REVNUM;
        case svn_opt_revision_number:
            return revision.value.number;
        default:
            // BadRevision is [[noreturn]], so no return is needed after the switch.
            BadRevision(text);
    }
}

}  // namespace harbrook::component
