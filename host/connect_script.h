#pragma once

// Answers for the provider's connect dialog when the binding comes from
// flags: a script for the scripted user interface that types what the user
// gave and creates what is missing, as a person at the dialog would.

#include <string>
#include <vector>

namespace harbrook::host {

struct ConnectAnswers {
    std::string url;
    std::string module;
    std::string localPath;
    // Whether "Create" is pressed for the repository: a file:// location
    // with nothing there yet.
    bool createRepository = false;
};

// The script text. The module's "Create" is always pressed: for a module
// that exists already its error box is answered and OK goes on.
std::string ConnectScript(const ConnectAnswers& answers);

// Whether `url` is a file:// location on this machine (no host or
// "localhost") whose folder, its percent escapes decoded, does not exist.
bool IsMissingLocalRepository(const std::string& url);

// A word of the script language: quoted, with its escapes.
std::string ScriptWord(const std::string& text);

// The texts of the provider's "SVN error" boxes in a transcript the
// scripted user interface wrote ("box \"SVN error\" \"<text>\" ..." lines),
// escapes undone. The script answers them; the user reads them from here.
std::vector<std::string> ErrorBoxTexts(const std::string& transcript);

}  // namespace harbrook::host
