#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::ui {

class Dialog;

// One thing a user does to a dialog, as data, so that scripts, the console
// and tests name actions the same way. The words (one line each):
//
//   click <id>                 type <id> <text>         select <id> <index>
//   choose <id> <item text>    tick <id>                untick <id>
//   dropdown <id>              rows <id> <row> [<row> ...]
//   treeselect <id> <path>     expand <id> <path>       collapse <id> <path>
//   treetick <id> <path>       treeuntick <id> <path>   link <id> <position>
//   rowtick <id> <row>         rowuntick <id> <row>
//   page <index>               ok    cancel    close    enter    escape
//
// A text is the rest of the line, or one word in double quotes (with the
// escapes backslash-quote, two backslashes, backslash-n and backslash-t).
// A tree path is item texts from the top joined by "/". "cancel" clicks the
// Cancel button, or presses Escape when there is none.
struct UserAction {
    enum class Kind {
        Click,
        Type,
        Select,
        Choose,
        Tick,
        Untick,
        DropDown,
        Rows,
        RowTick,
        RowUntick,
        TreeSelect,
        TreeExpand,
        TreeCollapse,
        TreeTick,
        TreeUntick,
        Link,
        Page,
        Ok,
        Cancel,
        Close,
        Enter,
        Escape,
        Custom,
    };

    Kind kind = Kind::Ok;
    int id = 0;
    std::string text;
    std::vector<int> numbers;
    std::function<void(Dialog&)> custom;

    // The line that reads back as this action ("custom <name>" for code).
    std::string Describe() const;
    // Does it; UserActionError when no user could.
    void ApplyTo(Dialog& dialog) const;

    static UserAction Click(int id);
    static UserAction Type(int id, std::string text);
    static UserAction Select(int id, int index);
    static UserAction Choose(int id, std::string itemText);
    static UserAction Tick(int id, bool checked = true);
    static UserAction DropDown(int id);
    static UserAction Rows(int id, std::vector<int> rows);
    // A list-view row's check box to that state.
    static UserAction RowTick(int id, int row, bool checked = true);
    static UserAction TreeSelect(int id, std::string path);
    static UserAction TreeExpand(int id, std::string path, bool expand = true);
    static UserAction TreeTick(int id, std::string path, bool checked = true);
    static UserAction Link(int id, int position);
    static UserAction Page(int index);
    static UserAction Ok();
    static UserAction Cancel();
    static UserAction Close();
    static UserAction Enter();
    static UserAction Escape();
    // Code run as a step of a script (a test looks at the dialog there).
    static UserAction Custom(std::string name, std::function<void(Dialog&)> step);
};

// Nothing, with the reason in `error`, for a line that is not an action.
std::optional<UserAction> ParseUserAction(std::string_view line, std::string* error = nullptr);

}  // namespace harbrook::ui
