/*
 * Turns the provider's history and property maps into plain text for the text host's verbs. Both
 * formatters pass multi-line values through Lines, which splits them on newlines, drops one
 * trailing carriage return per line, prefixes the indent and ends each line with a newline.
 */
#include "exports/verb_texts.h"

#include <string_view>

namespace harbrook::exports {

namespace {

constexpr std::string_view kRule =
    "------------------------------------------------------------------------\n";

// Line ends as a repository may store them ("\r\n" from some clients) all
// become "\n", and the text ends with one.
std::string Lines(std::string_view text, std::string_view indent) {
    std::string lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.append(indent).append(line).push_back('\n');
        // Steps past the newline, so a text that ends in one adds no empty last line: "a\r\nb\n"
        // gives "a\nb\n", and an empty text gives an empty string.
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::string FormatHistory(const provider::HistoryMap& history) {
    std::string text;
    // Reverse iteration puts the record with the greatest map key first.
    for (auto record = history.rbegin(); record != history.rend(); ++record) {
        const provider::CHistoryRecord& r = record->second;
        text.append(kRule);
        text.append("r" + r.revision + " | " + r.author + " | " + r.date + " | " + r.path + "\n");
        for (const provider::CChangedPath& changed : r.changedPaths) {
            text.append("   " + changed.action + " " + changed.path);
            if (!changed.copyFromPath.empty()) {
                text.append(" (from " + changed.copyFromPath + ":" +
                            std::to_string(changed.copyFromRevision) + ")");
            }
            text.push_back('\n');
        }
        text.push_back('\n');
        text.append(Lines(r.message, ""));
    }
    // The closing rule is written only after at least one record, so an empty map gives an empty
    // string.
    if (!history.empty()) {
        text.append(kRule);
    }
    return text;
}

std::string FormatProperties(const provider::PropertyMap& properties) {
    std::string text;
    for (const auto& [name, value] : properties) {
        text.append(name).push_back('\n');
        text.append(Lines(value, "    "));
    }
    return text;
}

}  // namespace harbrook::exports
