/*
 * Reads the tracking property into one entry per name and kind, keeping the highest revision seen
 * for each. Lines and fields come from SplitAtRuns, and duplicates are found by a linear scan of
 * the entries so far, so entries keep the order in which each first appeared.
 */
#include "provider/tag_list.h"

#include <algorithm>
#include <string>
#include <utility>

#include "provider/text_runs.h"

namespace harbrook::provider {
namespace {

// Reads only leading digits: "123abc" gives 123, "abc" gives 0. The 64-bit accumulator can hold
// number*10+9 after each clamp, so it never overflows.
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
    for (const std::string& line : SplitAtRuns(value, "\r\n")) {
        const std::vector<std::string> fields = SplitAtRuns(line, ",");
        if (fields.size() != 4) {
            continue;
        }
        // Field order is revision, name, path, kind; only the exact text "tag" makes a tag.
        TagEntry entry{fields[1], LeadingNumber(fields[0]), fields[2], fields[3] == "tag"};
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
