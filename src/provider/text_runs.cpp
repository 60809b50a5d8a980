/*
 * Cuts text at runs of separator characters, skipping runs at either end: ",a,,b," with "," gives
 * "a" and "b", and empty or all-separator text gives no parts.
 */
#include "provider/text_runs.h"

namespace harbrook::provider {

std::vector<std::string> SplitAtRuns(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const size_t end = text.find_first_of(separators, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
    }
    return parts;
}

}  // namespace harbrook::provider
