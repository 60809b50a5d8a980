#pragma once

// The programs tanglefix hands the terminal to: the user's pager and editor,
// named by the usual variables and started directly, never through a shell.

#include <string>
#include <string_view>
#include <vector>

namespace harbrook::tanglefix {

// A command kept in a variable may carry arguments ("less -R", "code
// --wait"): it is split at blanks and tabs, and nothing else in it means
// anything.
std::vector<std::string> CommandWords(std::string_view value);

// $PAGER, else `less`, else `more` from PATH; empty when there is none.
std::vector<std::string> PagerCommand();

// $VISUAL, else $EDITOR, else `vi`.
std::vector<std::string> EditorCommand();

// Shows the file, or the text, through the pager and returns when the user
// has left it. Without a pager, or when it cannot start (said on standard
// error), the file or text is written to standard output instead.
void PageFile(const std::string& file);
void PageText(const std::string& text);

// Opens the editor on the file and waits for it. False, said on standard
// error, when it cannot start or does not end with status 0.
bool EditFile(const std::string& file);

}  // namespace harbrook::tanglefix
