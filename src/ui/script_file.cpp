/*
 * Turns script text into registrations on a ScriptedHost, one statement per line, and loads a
 * script file into a fresh host. ReadScript keeps at most one open dialog or modeless block. It
 * gathers that block's action lines until a lone "end" hands them to the host; every other
 * statement reaches the host as soon as it is read. LoadScriptFile reads the file whole. When
 * ReadScript rejects the text, it swaps in a new host that holds only the failure.
 */
#include "ui/script_file.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/script_line.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::ui {
namespace {

// Reads a dialog match from the next word. Up to nine digits make a resource id, which always fits
// an int because 999999999 is below 2^31. Any other word becomes the caption. The end of the line
// gives nullopt.
std::optional<DialogMatch> ReadMatch(ScriptLine& line) {
    const auto word = line.Word();
    if (!word || word->empty()) {
        return std::nullopt;
    }
    if (word->size() <= 9 && word->find_first_not_of("0123456789") == std::string::npos) {
        return DialogMatch{std::stoi(*word), {}};
    }
    return DialogMatch{0, *word};
}

}  // namespace

bool ReadScript(std::string_view text, ScriptedHost& host, std::string* error) {
    std::istringstream lines{std::string(text)};
    std::string raw;
    int number = 0;
    // Builds the message from `number` at the time of the call, so it names the line being read,
    // or the last line for a missing end.
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = "line " + std::to_string(number) + ": " + why;
        }
        return false;
    };

    // The dialog or modeless block being read; only one can be open, and its actions go to the
    // host only when its end is reached.
    struct Open {
        DialogMatch match;
        bool modeless = false;
        bool repeat = false;
        std::vector<UserAction> actions;
    };
    std::optional<Open> open;

    while (std::getline(lines, raw)) {
        ++number;
        ScriptLine line(raw);
        if (line.AtEnd()) {
            continue;
        }
        // A second reader takes the first word without moving `line`, so the whole raw line is
        // still there for ParseUserAction.
        ScriptLine peek(raw);
        const std::string word = peek.Word().value_or("");
        // A comment is any line whose first word starts with '#', inside a block as well as
        // outside.
        if (!word.empty() && word.front() == '#') {
            continue;
        }
        if (open) {
            // Only "end" with nothing after it closes the block; "end x" is read as an action.
            if (word == "end" && peek.AtEnd()) {
                if (open->modeless) {
                    host.OnModeless(open->match, std::move(open->actions));
                } else {
                    host.OnDialog(open->match, std::move(open->actions), open->repeat);
                }
                open.reset();
                continue;
            }
            std::string why;
            // Inside a block each line is one user action, parsed from the raw text including its
            // first word.
            auto action = ParseUserAction(raw, &why);
            if (!action) {
                return fail(why);
            }
            open->actions.push_back(std::move(*action));
            continue;
        }
        // Steps `line` past the statement word that `peek` already read, so the readers below
        // start at the arguments.
        line.Word();
        if (word == "dialog" || word == "modeless") {
            auto match = ReadMatch(line);
            if (!match) {
                return fail(word + " needs a resource id or a caption");
            }
            Open next;
            next.match = std::move(*match);
            next.modeless = word == "modeless";
            const auto flag = line.Word();
            // Only dialog takes repeat; a modeless block with any flag, or a dialog with another
            // word there, fails.
            if (flag && *flag == "repeat" && !next.modeless) {
                next.repeat = true;
            } else if (flag) {
                return fail("unexpected \"" + *flag + "\"");
            }
            open = std::move(next);
        } else if (word == "box") {
            const auto match = line.Word();
            const auto button = line.Word();
            // A button name that ButtonFromName maps to 0 is refused.
            if (!match || !button || ButtonFromName(*button) == 0) {
                return fail("box needs a match and a button");
            }
            bool dontAsk = false;
            bool repeat = false;
            while (const auto flag = line.Word()) {
                if (*flag == "dontask") {
                    dontAsk = true;
                } else if (*flag == "repeat") {
                    repeat = true;
                } else {
                    return fail("unexpected \"" + *flag + "\"");
                }
            }
            host.AnswerBox(*match, ButtonFromName(*button), dontAsk, repeat);
        } else if (word == "open-file" || word == "save-file" || word == "folder") {
            // Rest keeps inner blanks, so a path with spaces needs no quotes; Failed is set here
            // only by an unterminated quote.
            const std::string value = line.Rest();
            if (line.Failed() || value.empty()) {
                return fail(word + " needs a path or cancel");
            }
            std::optional<std::string> answer;
            // The bare word cancel is queued as an empty answer (nullopt).
            if (value != "cancel") {
                answer = value;
            }
            if (word == "open-file") {
                host.AnswerOpenFile(answer);
            } else if (word == "save-file") {
                host.AnswerSaveFile(answer);
            } else {
                host.AnswerFolder(answer);
            }
        } else if (word == "keys") {
            // Each keys statement sets both keys: "keys shift" holds shift and releases ctrl, and
            // "keys none" releases both.
            bool shift = false;
            bool ctrl = false;
            while (const auto key = line.Word()) {
                if (*key == "shift") {
                    shift = true;
                } else if (*key == "ctrl") {
                    ctrl = true;
                } else if (*key != "none") {
                    return fail("unknown key \"" + *key + "\"");
                }
            }
            host.SetKeyDown(VK_SHIFT, shift);
            host.SetKeyDown(VK_CONTROL, ctrl);
        } else {
            return fail("unknown statement \"" + word + "\"");
        }
    }
    // A block still open when the text runs out fails, after the statements before it have already
    // reached the host.
    if (open) {
        return fail("missing \"end\"");
    }
    return true;
}

std::unique_ptr<ScriptedHost> LoadScriptFile(const std::string& path) {
    auto host = std::make_unique<ScriptedHost>();
    // Read in binary so the bytes reach ReadScript unchanged; a "\r" that getline leaves at a
    // line's end counts as a blank to ScriptLine.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        host->RecordFailure("cannot read the script " + path);
        return host;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    if (!ReadScript(text, *host, &error)) {
        // Nothing of a broken script is used: every window then fails loudly.
        host = std::make_unique<ScriptedHost>();
        host->RecordFailure("script " + path + ", " + error);
    }
    return host;
}

}  // namespace harbrook::ui
