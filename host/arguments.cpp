/*
 * Turns typed words into flags and operands, and a shell line into words. ParseArguments looks
 * each flag up among the caller's FlagRule entries through FindFlag and stores values under the
 * rule's long name. SplitLine produces the word list that a shell line then hands to
 * ParseArguments.
 */
#include "arguments.h"

namespace harbrook::host {

namespace {

// Exact, case-sensitive match on the long name or the alias. The first matching rule wins.
const FlagRule* FindFlag(const std::vector<FlagRule>& rules, const std::string& word) {
    for (const FlagRule& rule : rules) {
        if (word == rule.name || (rule.alias != nullptr && word == rule.alias)) return &rule;
    }
    return nullptr;
}

}  // namespace

std::optional<ParsedArguments> ParseArguments(const std::vector<std::string>& words,
                                              const std::vector<FlagRule>& rules,
                                              std::string* error) {
    ParsedArguments parsed;
    bool flagsEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-", or any word not starting with '-', is an operand. After "--", every word is.
        if (flagsEnded || word.size() < 2 || word[0] != '-') {
            parsed.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            flagsEnded = true;
            continue;
        }
        // Help is recognised before the rules are searched, so "-h" and "--help" work for every
        // rule set without being listed.
        if (word == "-h" || word == "--help") {
            parsed.help = true;
            continue;
        }
        // Splits at the first '=', so "--url=a=b" yields the name "--url" and the value "a=b". An
        // alias written as "-m=x" is looked up as "-m".
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const FlagRule* rule = FindFlag(rules, name);
        if (rule == nullptr) {
            *error = "unknown option " + name;
            return std::nullopt;
        }
        if (rule->values == 0) {
            if (equals != std::string::npos) {
                *error = "option " + name + " takes no value";
                return std::nullopt;
            }
            // A repeated flag overwrites its earlier value, and an alias stores under the long
            // name.
            parsed.flags[rule->name] = "";
            continue;
        }
        if (rule->values == 2) {
            // Needs two more words: for "--set n v" at index 0 of three words, 0 + 2 < 3 holds.
            // The "=" form is refused for two-value flags.
            if (equals != std::string::npos || i + 2 >= words.size()) {
                *error = "option " + name + " needs two values";
                return std::nullopt;
            }
            parsed.flags[rule->name] = words[++i];
            parsed.seconds[rule->name] = words[++i];
        } else if (equals != std::string::npos) {
            parsed.flags[rule->name] = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            parsed.flags[rule->name] = words[++i];
        } else {
            *error = "option " + name + " needs a value";
            return std::nullopt;
        }
    }
    return parsed;
}

// Quotes can join parts of one word: a"b c"d gives the single word "ab cd". An empty pair of
// quotes still yields an empty word, because inWord is set. Inside single quotes a backslash is
// literal, and a trailing backslash at the end of the line is kept as itself.
std::optional<std::vector<std::string>> SplitLine(const std::string& line, std::string* error) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else if (c == '\\' && quote == '"' && i + 1 < line.size()) {
                word += line[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '\\' && i + 1 < line.size()) {
            word += line[++i];
        } else {
            word += c;
        }
    }
    if (quote != 0) {
        *error = "unterminated quote";
        return std::nullopt;
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace harbrook::host
