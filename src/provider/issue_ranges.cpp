#include "provider/issue_ranges.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace harbrook::provider {
namespace {

// A log message is short; an expression that needs more steps than this on
// one is pathological (catastrophic backtracking), and the dialog runs it at
// every key the user types.
constexpr uint32_t kMatchLimit = 1'000'000;
constexpr uint32_t kDepthLimit = 10'000;

constexpr std::string_view kBugIdMark = "%BUGID%";

struct CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct MatchContextFree {
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

// One compiled expression with what a search needs. Texts are UTF-8 as the
// user typed them, but a stray byte must not make every search fail, so
// invalid sequences simply never match.
class Expression {
  public:
    explicit Expression(const std::string& pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code_.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                  PCRE2_MULTILINE | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error,
                                  &offset, nullptr));
        if (!code_) {
            return;
        }
        data_.reset(pcre2_match_data_create_from_pattern(code_.get(), nullptr));
        context_.reset(pcre2_match_context_create(nullptr));
        if (!data_ || !context_) {
            code_.reset();
            return;
        }
        pcre2_set_match_limit(context_.get(), kMatchLimit);
        pcre2_set_depth_limit(context_.get(), kDepthLimit);
        uint32_t groups = 0;
        pcre2_pattern_info(code_.get(), PCRE2_INFO_CAPTURECOUNT, &groups);
        groups_ = groups;
    }

    bool Valid() const { return code_ != nullptr; }
    uint32_t Groups() const { return groups_; }

    // The first match at or after `from` in the first `length` bytes of
    // `text`; false when there is none or the search failed (limits, memory).
    bool Search(std::string_view text, size_t length, size_t from) {
        if (!Valid() || from > length) {
            return false;
        }
        const int found = pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()),
                                      length, from, 0, data_.get(), context_.get());
        return found > 0;
    }

    // Group `index` of the last match (0: the whole match); unset groups
    // come back empty.
    IssueRange Group(uint32_t index) const {
        const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data_.get());
        if (offsets[2 * index] == PCRE2_UNSET) {
            return {};
        }
        return {offsets[2 * index], offsets[2 * index + 1]};
    }

  private:
    std::unique_ptr<pcre2_code, CodeFree> code_;
    std::unique_ptr<pcre2_match_data, MatchDataFree> data_;
    std::unique_ptr<pcre2_match_context, MatchContextFree> context_;
    uint32_t groups_ = 0;
};

bool Empty(const IssueRange& range) {
    return range.end <= range.start;
}

// The second expression inside every match of the first.
std::vector<IssueRange> NestedRanges(std::string_view text, Expression& outer, Expression& inner) {
    std::vector<IssueRange> ranges;
    size_t position = 0;
    while (outer.Search(text, text.size(), position)) {
        const IssueRange match = outer.Group(0);
        if (Empty(match)) {
            break;
        }
        size_t from = match.start;
        while (inner.Search(text, match.end, from)) {
            const IssueRange hit = inner.Group(0);
            if (Empty(hit)) {
                break;
            }
            ranges.push_back(hit);
            from = hit.end;
        }
        position = match.end;
    }
    return ranges;
}

// One expression: its first group holds the number, or with two groups and
// more the second does (the first then frames it, as in "#(\d+)").
std::vector<IssueRange> GroupRanges(std::string_view text, Expression& expression) {
    std::vector<IssueRange> ranges;
    size_t position = 0;
    while (position < text.size() && expression.Search(text, text.size(), position)) {
        const IssueRange match = expression.Group(0);
        if (Empty(match)) {
            break;
        }
        if (expression.Groups() == 1) {
            if (const IssueRange group = expression.Group(1); !Empty(group)) {
                ranges.push_back(group);
            }
        } else if (expression.Groups() >= 2) {
            if (const IssueRange group = expression.Group(2); !Empty(group)) {
                ranges.push_back(group);
            }
        }
        position = match.end;
    }
    return ranges;
}

// The numbers of a line the template made: "Issue: %BUGID%" finds "12" and
// "34" in "Issue: 12,34", on the text's last line or else its first.
std::vector<IssueRange> TemplateRanges(std::string_view text, std::string_view messageTemplate) {
    const size_t mark = messageTemplate.find(kBugIdMark);
    if (mark == std::string_view::npos) {
        return {};
    }
    const std::string_view prefix = messageTemplate.substr(0, mark);
    const std::string_view suffix = messageTemplate.substr(mark + kBugIdMark.size());
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    auto qualifies = [&](std::string_view line) {
        return line.size() >= prefix.size() + suffix.size() && line.starts_with(prefix) &&
               line.ends_with(suffix);
    };
    const size_t lastBreak = text.rfind('\n');
    std::string_view line = lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1);
    size_t lineStart = text.size() - line.size();
    if (!qualifies(line)) {
        line = text.substr(0, text.find('\n'));
        lineStart = 0;
        if (!qualifies(line)) {
            return {};
        }
    }
    const size_t numbersStart = lineStart + prefix.size();
    const std::string_view numbers =
        line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    std::vector<IssueRange> ranges;
    size_t pieceStart = 0;
    while (pieceStart <= numbers.size()) {
        size_t pieceEnd = numbers.find(',', pieceStart);
        if (pieceEnd == std::string_view::npos) {
            pieceEnd = numbers.size();
        }
        if (pieceEnd > pieceStart) {
            ranges.push_back({numbersStart + pieceStart, numbersStart + pieceEnd});
        }
        pieceStart = pieceEnd + 1;
    }
    return ranges;
}

}  // namespace

std::vector<IssueRange> FindIssueRanges(std::string_view text, const std::string& firstExpression,
                                        const std::string& secondExpression,
                                        const std::string& messageTemplate) {
    if (firstExpression.empty()) {
        return messageTemplate.empty() ? std::vector<IssueRange>{}
                                       : TemplateRanges(text, messageTemplate);
    }
    Expression first(firstExpression);
    if (!first.Valid()) {
        return {};
    }
    if (secondExpression.empty()) {
        return GroupRanges(text, first);
    }
    Expression second(secondExpression);
    if (!second.Valid()) {
        return {};
    }
    return NestedRanges(text, first, second);
}

bool ExpressionMatches(std::string_view text, const std::string& expression) {
    Expression compiled(expression);
    return compiled.Search(text, text.size(), 0);
}

}  // namespace harbrook::provider
