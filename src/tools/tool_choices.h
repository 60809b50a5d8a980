#pragma once

// The tool choice lists of the diff dialog and the options page, and what
// their merge-program entry fills in. The entry is offered only when the
// merge program is installed; it is not a kind of its own: choosing it
// selects the outside tool and fills its program and templates.

#include <string>
#include <vector>

namespace harbrook::tools {

// The merge program's installation as the machine's registry records it;
// a value that is missing or empty stays empty.
struct MergeProgramInstall {
    std::string mergeProgram;  // compares and merges files
    std::string guiProgram;    // the repository browser and other commands
};
MergeProgramInstall FindMergeProgram();

// One entry of a choice list: its translated text and the kind it selects.
struct ToolChoice {
    std::string text;
    int kind = 0;
    bool fillsMergeProgram = false;  // the merge program's entry
};

// The compare list, which the conflict tool shares: the built-in tool, an
// outside tool and, when `install` has a merge program, its entry.
std::vector<ToolChoice> CompareToolChoices(const MergeProgramInstall& install);
// The view list: the built-in tool and an outside viewer.
std::vector<ToolChoice> ViewToolChoices();

// The merge program's templates, in its own syntax.
inline constexpr char kMergeProgramTwoFiles[] = "/base:%first /mine:%second";
inline constexpr char kMergeProgramThreeFiles[] = "/base:%first /mine:%second /theirs:%ancestor";
inline constexpr char kMergeProgramConflict[] =
    "/theirs:%theirs /mine:%mine /base:%base /merged:%merged";

// What choosing the merge program's entry puts into the fields.
struct MergeProgramFill {
    std::string program;
    std::string twoFiles;
    std::string threeFiles;
    std::string conflict;
};
MergeProgramFill FillForMergeProgram(const MergeProgramInstall& install);

// The GUI program command the options page proposes while none is stored:
// the installed GUI program opening the repository browser at the
// project's URL; empty when there is nothing to propose.
std::string ProposedGuiCommand(const std::string& storedCommand,
                               const MergeProgramInstall& install);

}  // namespace harbrook::tools
