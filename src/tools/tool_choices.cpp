/*
 * Builds the tool choice lists and the merge program's suggestions from the paths the machine's
 * registry records for its installation. FindMergeProgram reads both paths; the list, fill and
 * proposal functions take that result, and an empty path turns the matching entry or proposal off.
 */
#include "tools/tool_choices.h"

#include "infra/texts.h"
#include "platform/command_line.h"
#include "platform/registry_store.h"
#include "tools/tool_kinds.h"

namespace harbrook::tools {
namespace {

// The machine-wide key under which the merge program records its paths.
constexpr char kMergeProgramKey[] = "SOFTWARE\\TortoiseSVN";

// A missing value reads as empty text, which the functions below treat as not installed.
std::string MachineText(const char* name) {
    return platform::RegGetText(platform::Hive::LocalMachine, kMergeProgramKey, name)
        .value_or(std::string());
}

}  // namespace

MergeProgramInstall FindMergeProgram() {
    return {MachineText("TMergePath"), MachineText("ProcPath")};
}

std::vector<ToolChoice> CompareToolChoices(const MergeProgramInstall& install) {
    std::vector<ToolChoice> choices = {
        {infra::Tr("SVN conflict editor ( built-in )"), kBuiltInTool, false},
        {infra::Tr("External merge/compare tool"), kExternalTool, false},
    };
    // The entry carries the outside tool's kind, so choosing it selects an outside tool and also
    // asks for the fill.
    if (!install.mergeProgram.empty()) {
        choices.push_back({infra::Tr("TortoiseSVN merge/compare tool"), kExternalTool, true});
    }
    return choices;
}

std::vector<ToolChoice> ViewToolChoices() {
    return {
        {infra::Tr("SVN conflict editor ( built-in )"), kBuiltInTool, false},
        {infra::Tr("External viewer"), kExternalTool, false},
    };
}

MergeProgramFill FillForMergeProgram(const MergeProgramInstall& install) {
    // The program path comes from the install and may be empty; the three templates are fixed.
    return {install.mergeProgram, kMergeProgramTwoFiles, kMergeProgramThreeFiles,
            kMergeProgramConflict};
}

std::string ProposedGuiCommand(const std::string& storedCommand,
                               const MergeProgramInstall& install) {
    // A stored command always wins, and no GUI program means no proposal; otherwise a program path
    // with a blank comes out quoted, followed by the browser arguments.
    if (!storedCommand.empty() || install.guiProgram.empty()) {
        return std::string();
    }
    // Quoted when it holds a blank: the command is split before it is
    // started, and an unquoted program ends at its first blank.
    return platform::JoinCommandLine({install.guiProgram}) + " /command:repobrowser /path:%URL";
}

}  // namespace harbrook::tools
