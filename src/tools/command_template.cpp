/*
 * Turns a stored tool template into argument vectors. The text is first split into words by the
 * platform's command-line rules, then ExpandEach runs ReplacePlaceholders on each word separately,
 * so an inserted value is never re-split. ExpandArguments prepends and removes an "x" word;
 * ExpandCommand splits the text as given.
 */
#include "tools/command_template.h"

#include "platform/command_line.h"

namespace harbrook::tools {
namespace {

std::vector<std::string> ExpandEach(const std::vector<std::string>& words,
                                    const std::vector<Placeholder>& placeholders) {
    std::vector<std::string> arguments;
    for (const std::string& word : words) {
        std::string argument = ReplacePlaceholders(word, placeholders);
        // A word that had text but expands to nothing is dropped; for example, "%mine" with an
        // empty value disappears. A word that was already empty is kept.
        if (argument.empty() && !word.empty()) {
            continue;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace

std::string ReplacePlaceholders(std::string_view text,
                                const std::vector<Placeholder>& placeholders) {
    std::string result;
    size_t position = 0;
    while (position < text.size()) {
        const Placeholder* longest = nullptr;
        for (const Placeholder& placeholder : placeholders) {
            // The empty-name check stops a blank name from matching at every position while
            // advancing position by zero. The strict > lets the first of several equal-length
            // names win.
            if (!placeholder.name.empty() && text.substr(position).starts_with(placeholder.name) &&
                (longest == nullptr || placeholder.name.size() > longest->name.size())) {
                longest = &placeholder;
            }
        }
        if (longest != nullptr) {
            // Values are appended to result, not back into text, so a value containing "%first"
            // stays literal.
            result += longest->value;
            position += longest->name.size();
        } else {
            result += text[position++];
        }
    }
    return result;
}

std::vector<std::string> ExpandArguments(std::string_view templateText,
                                         const std::vector<Placeholder>& placeholders) {
    // A stand-in program name lets every word of the template follow the
    // argument rules.
    std::vector<std::string> words = platform::SplitCommandLine("x " + std::string(templateText));
    words.erase(words.begin());
    return ExpandEach(words, placeholders);
}

std::vector<std::string> ExpandCommand(std::string_view commandText,
                                       const std::vector<Placeholder>& placeholders) {
    return ExpandEach(platform::SplitCommandLine(commandText), placeholders);
}

}  // namespace harbrook::tools
