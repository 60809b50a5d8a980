/*
 * Turns user actions into data and back. The factories and ParseUserAction fill a UserAction's
 * kind, id, text and numbers, Describe writes the line that reads back as it, and ApplyTo replays
 * it on a Dialog. kWords ties each script word to a Kind and is shared by parsing and describing.
 * Tree paths are resolved to items only when applied, so a path with no item fails at that moment
 * with UserActionError.
 */
#include "ui/user_action.h"

#include <array>
#include <utility>

#include "ui/command_ids.h"
#include "ui/dialog.h"
#include "ui/script_line.h"
#include "ui/tree_view.h"
#include "ui/ui_errors.h"

namespace harbrook::ui {
namespace {

struct Word {
    const char* word;
    UserAction::Kind kind;
};

// Each Kind but Custom has one word here; parsing compares exactly, so a script must write the
// words in lower case as shown.
constexpr std::array<Word, 22> kWords = {{
    {"click", UserAction::Kind::Click},
    {"type", UserAction::Kind::Type},
    {"select", UserAction::Kind::Select},
    {"choose", UserAction::Kind::Choose},
    {"tick", UserAction::Kind::Tick},
    {"untick", UserAction::Kind::Untick},
    {"dropdown", UserAction::Kind::DropDown},
    {"rows", UserAction::Kind::Rows},
    {"rowtick", UserAction::Kind::RowTick},
    {"rowuntick", UserAction::Kind::RowUntick},
    {"treeselect", UserAction::Kind::TreeSelect},
    {"expand", UserAction::Kind::TreeExpand},
    {"collapse", UserAction::Kind::TreeCollapse},
    {"treetick", UserAction::Kind::TreeTick},
    {"treeuntick", UserAction::Kind::TreeUntick},
    {"link", UserAction::Kind::Link},
    {"page", UserAction::Kind::Page},
    {"ok", UserAction::Kind::Ok},
    {"cancel", UserAction::Kind::Cancel},
    {"close", UserAction::Kind::Close},
    {"enter", UserAction::Kind::Enter},
    {"escape", UserAction::Kind::Escape},
}};

// Kinds without an entry, which is only Custom, get "custom".
const char* WordOf(UserAction::Kind kind) {
    for (const Word& word : kWords) {
        if (word.kind == kind) {
            return word.word;
        }
    }
    return "custom";
}

// Common builder for the factories: fields left at their defaults (id 0, empty text, no numbers)
// are the ones Describe and ApplyTo ignore for that kind.
UserAction Make(UserAction::Kind kind, int id = 0, std::string text = {},
                std::vector<int> numbers = {}) {
    UserAction action;
    action.kind = kind;
    action.id = id;
    action.text = std::move(text);
    action.numbers = std::move(numbers);
    return action;
}

// Looks the control up where the dialog sends actions for that id, through ActionTarget, and
// requires it to be a TreeView; any other control, or none, throws the same UserActionError.
TreeView& TreeOf(Dialog& dialog, int id) {
    auto* tree = dynamic_cast<TreeView*>(dialog.ActionTarget(id).FindControl(id));
    if (tree == nullptr) {
        throw UserActionError("dialog " + std::to_string(dialog.ResourceId()) +
                              " has no tree view " + std::to_string(id));
    }
    return *tree;
}

// An answer of 0 from FindPath counts as no such item and throws with the path quoted, e.g. tree
// view 1003 has no item "Root/Sub" when Sub is missing.
TreeItem TreeItemAt(Dialog& dialog, int id, const std::string& path) {
    const TreeItem item = TreeOf(dialog, id).FindPath(path);
    if (item == 0) {
        throw UserActionError("tree view " + std::to_string(id) + " has no item \"" + path + "\"");
    }
    return item;
}

}  // namespace

UserAction UserAction::Click(int id) {
    return Make(Kind::Click, id);
}
UserAction UserAction::Type(int id, std::string text) {
    return Make(Kind::Type, id, std::move(text));
}
UserAction UserAction::Select(int id, int index) {
    return Make(Kind::Select, id, {}, {index});
}
UserAction UserAction::Choose(int id, std::string itemText) {
    return Make(Kind::Choose, id, std::move(itemText));
}
UserAction UserAction::Tick(int id, bool checked) {
    return Make(checked ? Kind::Tick : Kind::Untick, id);
}
UserAction UserAction::DropDown(int id) {
    return Make(Kind::DropDown, id);
}
UserAction UserAction::Rows(int id, std::vector<int> rows) {
    return Make(Kind::Rows, id, {}, std::move(rows));
}
UserAction UserAction::RowTick(int id, int row, bool checked) {
    return Make(checked ? Kind::RowTick : Kind::RowUntick, id, {}, {row});
}
UserAction UserAction::TreeSelect(int id, std::string path) {
    return Make(Kind::TreeSelect, id, std::move(path));
}
UserAction UserAction::TreeExpand(int id, std::string path, bool expand) {
    return Make(expand ? Kind::TreeExpand : Kind::TreeCollapse, id, std::move(path));
}
UserAction UserAction::TreeTick(int id, std::string path, bool checked) {
    return Make(checked ? Kind::TreeTick : Kind::TreeUntick, id, std::move(path));
}
UserAction UserAction::Link(int id, int position) {
    return Make(Kind::Link, id, {}, {position});
}
UserAction UserAction::Page(int index) {
    return Make(Kind::Page, 0, {}, {index});
}
UserAction UserAction::Ok() {
    return Make(Kind::Ok);
}
UserAction UserAction::Cancel() {
    return Make(Kind::Cancel);
}
UserAction UserAction::Close() {
    return Make(Kind::Close);
}
UserAction UserAction::Enter() {
    return Make(Kind::Enter);
}
UserAction UserAction::Escape() {
    return Make(Kind::Escape);
}
// The name goes into text; Describe writes "custom <name>", and ApplyTo runs step with the dialog
// unless step is empty.
UserAction UserAction::Custom(std::string name, std::function<void(Dialog&)> step) {
    UserAction action = Make(Kind::Custom, 0, std::move(name));
    action.custom = std::move(step);
    return action;
}

// Writes the kind's word, then only the fields that kind uses: e.g. RowTick(1010, 3, false) has
// kind RowUntick and numbers {3}, giving "rowuntick 1010 3".
std::string UserAction::Describe() const {
    std::string line = WordOf(kind);
    switch (kind) {
        case Kind::Click:
        case Kind::Tick:
        case Kind::Untick:
        case Kind::DropDown:
            return line + " " + std::to_string(id);
        case Kind::Type:
        case Kind::Choose:
        case Kind::TreeSelect:
        case Kind::TreeExpand:
        case Kind::TreeCollapse:
        case Kind::TreeTick:
        case Kind::TreeUntick:
            return line + " " + std::to_string(id) + " " + QuoteWord(text);
        case Kind::Select:
        case Kind::Link:
        case Kind::Rows:
        case Kind::RowTick:
        case Kind::RowUntick:
            line += " " + std::to_string(id);
            for (const int number : numbers) {
                line += " " + std::to_string(number);
            }
            return line;
        case Kind::Page:
            return line + " " + std::to_string(numbers.empty() ? 0 : numbers.front());
        case Kind::Custom:
            return "custom " + text;
        default:
            return line;
    }
}

void UserAction::ApplyTo(Dialog& dialog) const {
    // The first number, or 0 when there are none; kinds taking one number read it from here, while
    // Rows passes the whole list.
    const int number = numbers.empty() ? 0 : numbers.front();
    switch (kind) {
        case Kind::Click:
            dialog.Click(id);
            return;
        case Kind::Type:
            dialog.Type(id, text);
            return;
        case Kind::Select:
            dialog.Select(id, number);
            return;
        case Kind::Choose:
            dialog.Choose(id, text);
            return;
        case Kind::Tick:
        case Kind::Untick:
            dialog.Tick(id, kind == Kind::Tick);
            return;
        case Kind::DropDown:
            dialog.DropDown(id);
            return;
        case Kind::Rows:
            dialog.SelectRows(id, numbers);
            return;
        case Kind::RowTick:
        case Kind::RowUntick:
            dialog.TickRow(id, number, kind == Kind::RowTick);
            return;
        case Kind::TreeSelect:
            // The path is resolved now, against the tree as it is at this moment, so an item added
            // by an earlier action can be named by a later one.
            dialog.ClickTreeItem(id, TreeItemAt(dialog, id, text));
            return;
        case Kind::TreeExpand:
        case Kind::TreeCollapse:
            dialog.ExpandTreeItem(id, TreeItemAt(dialog, id, text), kind == Kind::TreeExpand);
            return;
        case Kind::TreeTick:
        case Kind::TreeUntick:
            dialog.TickTreeItem(id, TreeItemAt(dialog, id, text), kind == Kind::TreeTick);
            return;
        case Kind::Link:
            dialog.ClickLink(id, number);
            return;
        case Kind::Page:
            dialog.SelectPage(number);
            return;
        case Kind::Ok:
            dialog.Click(IDOK);
            return;
        case Kind::Cancel:
            // Clicks IDCANCEL only when the dialog has such a control for its action target;
            // otherwise the action presses Escape instead.
            if (dialog.ActionTarget(IDCANCEL).FindControl(IDCANCEL) != nullptr) {
                dialog.Click(IDCANCEL);
            } else {
                dialog.PressEscape();
            }
            return;
        case Kind::Close:
            dialog.Close();
            return;
        case Kind::Enter:
            dialog.PressEnter();
            return;
        case Kind::Escape:
            dialog.PressEscape();
            return;
        // An action with no function, such as a default-constructed one or Custom given an empty
        // step, does nothing.
        case Kind::Custom:
            if (custom) {
                custom(dialog);
            }
            return;
    }
}

// Reads one line in three steps: the first word picks the Kind, then the id comes next (or the
// index for page, or nothing for ok, cancel, close, enter and escape), then the rest is read by
// kind. Each failure returns nullopt and, when error is not null, stores why, e.g. "tick" alone
// gives "tick needs a control id".
std::optional<UserAction> ParseUserAction(std::string_view text, std::string* error) {
    using Kind = UserAction::Kind;
    auto fail = [error](std::string why) -> std::optional<UserAction> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    ScriptLine line(text);
    const auto word = line.Word();
    if (!word) {
        return fail("empty line");
    }
    const Word* entry = nullptr;
    for (const Word& candidate : kWords) {
        if (*word == candidate.word) {
            entry = &candidate;
        }
    }
    if (entry == nullptr) {
        return fail("unknown action \"" + *word + "\"");
    }
    UserAction action;
    action.kind = entry->kind;
    switch (entry->kind) {
        case Kind::Ok:
        case Kind::Cancel:
        case Kind::Close:
        case Kind::Enter:
        case Kind::Escape:
            break;
        case Kind::Page: {
            const auto index = line.Number();
            if (!index) {
                return fail("page needs an index");
            }
            action.numbers = {*index};
            break;
        }
        default: {
            const auto id = line.Number();
            if (!id) {
                return fail(*word + " needs a control id");
            }
            action.id = *id;
            break;
        }
    }
    switch (entry->kind) {
        case Kind::Type:
        case Kind::Choose:
        case Kind::TreeSelect:
        case Kind::TreeExpand:
        case Kind::TreeCollapse:
        case Kind::TreeTick:
        case Kind::TreeUntick:
            // The text is the whole rest of the line or one quoted word, as ScriptLine reads it;
            // Failed reports a quote left open.
            action.text = line.Rest();
            if (line.Failed()) {
                return fail("unterminated quote");
            }
            // Only type accepts an empty text, so "type 1001" with nothing after it is valid;
            // every other text kind needs a path or an item text.
            if (entry->kind != Kind::Type && action.text.empty()) {
                return fail(*word + " needs a text");
            }
            return action;
        case Kind::Select:
        case Kind::Link:
        case Kind::Rows:
        case Kind::RowTick:
        case Kind::RowUntick:
            // Takes every remaining word as a number, so "rows 1004 0 2 5" gives numbers {0, 2,
            // 5}; a word that is not a number fails the whole line.
            while (!line.AtEnd()) {
                const auto number = line.Number();
                if (!number) {
                    return fail(*word + " takes numbers");
                }
                action.numbers.push_back(*number);
            }
            // Rows needs one or more numbers, and every other kind here needs exactly one: "select
            // 1003 1 2" fails with "select needs one number".
            if (action.numbers.empty() ||
                (entry->kind != Kind::Rows && action.numbers.size() != 1)) {
                return fail(*word + " needs " +
                            (entry->kind == Kind::Rows ? "rows" : "one number"));
            }
            return action;
        default:
            // Kinds with no arguments, those taking only an id (click, tick, untick, dropdown) and
            // page all end here, so any leftover word is rejected, e.g. "ok 1" gives "too many
            // words after ok".
            if (!line.AtEnd()) {
                return fail("too many words after " + *word);
            }
            return action;
    }
}

}  // namespace harbrook::ui
