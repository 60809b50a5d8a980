#include "provider/tag_list.h"

#include <algorithm>
#include <string>

namespace harbrook::provider {
namespace {

// The runs of `text` made of characters not in `separators`.
std::vector<std::string_view> Runs(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> runs;
    size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const size_t end = text.find_first_of(separators, start);
        runs.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = text.find_first_not_of(separators, end);
    }
    return runs;
}

int32_t LeadingNumber(std::string_view field) {
    int64_t number = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') {
            break;
        }
        // A revision beyond what the type holds is kept at its largest.
        number = std::min<int64_t>(number * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(number);
}

}  // namespace

std::vector<TagEntry> ParseTagList(std::string_view value) {
    std::vector<TagEntry> entries;
    for (const std::string_view line : Runs(value, "\r\n")) {
        const std::vector<std::string_view> fields = Runs(line, ",");
        if (fields.size() != 4) {
            continue;
        }
        TagEntry entry{std::string(fields[1]), LeadingNumber(fields[0]), std::string(fields[2]),
                       fields[3] == "tag"};
        const auto earlier = std::find_if(entries.begin(), entries.end(), [&](const TagEntry& e) {
            return e.name == entry.name && e.isTag == entry.isTag;
        });
        if (earlier == entries.end()) {
            entries.push_back(std::move(entry));
        } else if (earlier->revision < entry.revision) {
            earlier->revision = entry.revision;
            earlier->path = std::move(entry.path);
        }
    }
    return entries;
}

}  // namespace harbrook::provider
