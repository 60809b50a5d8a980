/*
 * Splits a command line into arguments and joins arguments back. The first item follows the
 * program-name rule and the rest follow the C runtime rules. Splitting skips blanks, reads the
 * program name, then reads arguments one at a time, each reader advancing a shared position.
 * Joining quotes the program only when needed and passes every later argument through
 * QuoteArgument.
 */
#include "platform/command_line.h"

#include <cstddef>

namespace harbrook::platform {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The program name never takes escapes: a path ending in a backslash inside
// quotes must not swallow the closing quote.
std::string ReadProgramName(std::string_view line, std::size_t& pos) {
    std::string program;
    if (pos < line.size() && line[pos] == '"') {
        ++pos;
        while (pos < line.size() && line[pos] != '"') {
            program += line[pos++];
        }
        if (pos < line.size()) {
            ++pos;  // the closing quote
        }
    } else {
        while (pos < line.size() && !IsBlank(line[pos])) {
            program += line[pos++];
        }
    }
    return program;
}

std::string ReadArgument(std::string_view line, std::size_t& pos) {
    std::string argument;
    bool quoted = false;
    while (pos < line.size()) {
        // Backslashes are counted first because their meaning depends on whether a quote follows
        // them.
        std::size_t backslashes = 0;
        while (pos < line.size() && line[pos] == '\\') {
            ++backslashes;
            ++pos;
        }
        if (pos < line.size() && line[pos] == '"') {
            // Three backslashes and a quote give one backslash and a literal quote. Two give one
            // backslash and toggle quoting.
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                argument += '"';
                ++pos;
            } else if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
                argument += '"';
                pos += 2;
            } else {
                quoted = !quoted;
                ++pos;
            }
            continue;
        }
        argument.append(backslashes, '\\');
        // An unquoted blank ends the argument. A quote that is never closed simply runs to the end
        // of the line.
        if (pos >= line.size() || (!quoted && IsBlank(line[pos]))) {
            break;
        }
        argument += line[pos++];
    }
    return argument;
}

void SkipBlanks(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && IsBlank(line[pos])) {
        ++pos;
    }
}

std::string QuoteProgramName(const std::string& program) {
    // An empty program must be quoted, or the split would skip it and take the first argument as
    // the program.
    bool needsQuotes = program.empty();
    for (char c : program) {
        needsQuotes = needsQuotes || IsBlank(c);
    }
    return needsQuotes ? "\"" + program + "\"" : program;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    std::size_t pos = 0;
    SkipBlanks(commandLine, pos);
    if (pos >= commandLine.size()) {
        return arguments;
    }
    arguments.push_back(ReadProgramName(commandLine, pos));
    for (;;) {
        SkipBlanks(commandLine, pos);
        if (pos >= commandLine.size()) {
            break;
        }
        arguments.push_back(ReadArgument(commandLine, pos));
    }
    return arguments;
}

std::string QuoteArgument(std::string_view argument) {
    // An empty argument becomes "", so it survives the split as an empty item.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    std::size_t pos = 0;
    while (pos < argument.size()) {
        std::size_t backslashes = 0;
        while (pos < argument.size() && argument[pos] == '\\') {
            ++backslashes;
            ++pos;
        }
        if (pos == argument.size()) {
            // They stand before the closing quote: double them so it stays a quote.
            quoted.append(backslashes * 2, '\\');
        } else if (argument[pos] == '"') {
            // For a\"b, the one backslash becomes three before the quote, which the split reads
            // back as one backslash and a literal quote.
            quoted.append(backslashes * 2 + 1, '\\');
            quoted += '"';
            ++pos;
        } else {
            quoted.append(backslashes, '\\');
            quoted += argument[pos++];
        }
    }
    quoted += '"';
    return quoted;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i == 0) {
            line = QuoteProgramName(arguments[0]);
        } else {
            line += ' ';
            line += QuoteArgument(arguments[i]);
        }
    }
    return line;
}

}  // namespace harbrook::platform
