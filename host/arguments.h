#pragma once

// Splitting what the user typed into flags and operands, for the program's
// own options, every command's options and the shell's lines.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace harbrook::host {

struct FlagRule {
    const char* name;   // "--url"
    const char* alias;  // "-v", or null
    int values;         // words taken after the flag: 0, 1, or 2 (NAME VALUE)
    const char* help;
};

struct ParsedArguments {
    std::map<std::string, std::string> flags;    // by long name; "" for a switch
    std::map<std::string, std::string> seconds;  // the second word of a two-word flag
    std::vector<std::string> operands;
    bool help = false;

    bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::string Value(const std::string& flag) const {
        const auto found = flags.find(flag);
        return found == flags.end() ? std::string() : found->second;
    }
    std::string SecondValue(const std::string& flag) const {
        const auto found = seconds.find(flag);
        return found == seconds.end() ? std::string() : found->second;
    }
};

// Flags may come anywhere before "--"; "--name=value" and "--name value"
// both work (a two-word flag takes "--name first second" only); "-h" and "--help" set `help`. Null
// with `error` set for an unknown flag or a missing value.
std::optional<ParsedArguments> ParseArguments(const std::vector<std::string>& words,
                                              const std::vector<FlagRule>& rules,
                                              std::string* error);

// A shell line into words: blanks separate, double or single quotes group,
// a backslash outside single quotes takes the next character as it is.
// Null with `error` set for an unterminated quote.
std::optional<std::vector<std::string>> SplitLine(const std::string& line, std::string* error);

}  // namespace harbrook::host
