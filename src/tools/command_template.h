#pragma once

// Command lines of outside tools, built from templates the user stores
// ("/base:%first /mine:%second"). The template is split into arguments first
// and the placeholders are replaced inside each argument afterwards, so a
// file name with blanks, quotes, ";" or "$(...)" stays exactly one argument
// and is never read as part of the command.

#include <string>
#include <string_view>
#include <vector>

namespace harbrook::tools {

// A placeholder as written in a template ("%first") and its value.
struct Placeholder {
    std::string name;
    std::string value;
};

// The arguments of `templateText` (split by the command-line rules of
// platform/command_line.h, every word an argument), each with its
// placeholders replaced: one left-to-right pass, the longest name that
// matches at a place wins ("%first_rev" before "%first"), names match case
// exactly, and inserted values are not searched again. An argument that
// held text and comes out empty (a placeholder with an empty value) is
// dropped, as the word would vanish from a command line; a written "" stays.
std::vector<std::string> ExpandArguments(std::string_view templateText,
                                         const std::vector<Placeholder>& placeholders);

// The same for a whole command whose first word is the program (the
// program-name rule of platform/command_line.h applies to it).
std::vector<std::string> ExpandCommand(std::string_view commandText,
                                       const std::vector<Placeholder>& placeholders);

// One argument's text with the placeholders replaced, as above.
std::string ReplacePlaceholders(std::string_view text,
                                const std::vector<Placeholder>& placeholders);

}  // namespace harbrook::tools
