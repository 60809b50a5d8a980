// Text conflicts left by an update: the file is cut back to its local side,
// and when a real difference to the incoming version remains the conflict
// tool is started on it.

#include <optional>
#include <string>
#include <vector>

#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/settings.h"
#include "infra/texts.h"
#include "platform/com_error.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "provider/com_error_convention.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "tools/command_template.h"
#include "tools/conflict_markers.h"
#include "tools/file_bytes.h"
#include "tools/gnu_diff.h"
#include "tools/outside_programs.h"
#include "tools/tool_kinds.h"
#include "tools/tool_launch.h"

namespace harbrook::provider {
namespace {

// The four files of a conflict, all in the conflicted file's folder.
struct ConflictFiles {
    std::string merged;  // the conflicted file itself
    std::string base;
    std::string theirs;
    std::string mine;
    std::string baseRevision;
    std::string theirsRevision;
};

// "a.c.r12" carries revision "12": the text two characters after the last ".".
std::string RevisionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot + 2 > name.size() ? std::string() : name.substr(dot + 2);
}

std::vector<tools::Placeholder> ConflictPlaceholders(const ConflictFiles& files) {
    return {{"%file_name", infra::PathParts(files.merged).Name()},
            {"%base_rev", files.baseRevision},
            {"%theirs_rev", files.theirsRevision},
            {"%base", files.base},
            {"%mine", files.mine},
            {"%merged", files.merged},
            {"%theirs", files.theirs}};
}

void LogCommand(const std::vector<std::string>& arguments) {
    infra::WriteDebugLog(infra::FormatDebugText("Run command line => %s",
                                                platform::JoinCommandLine(arguments).c_str())
                             .c_str());
}

}  // namespace

bool CNodreyCvs::FilesDiffer(const std::string& first, const std::string& second, bool& equal) {
    std::string error;
    if (!tools::FilesDiffer(first, second, equal, error)) {
        infra::WriteDebugLog(error.c_str());
        SetLastErrorText(error);
        return false;
    }
    return true;
}

bool CNodreyCvs::ResolveConflict(const std::string& path, bool launch) {
    infra::WriteDebugLog(
        infra::FormatDebugText("Launching conflict editor for : %s", path.c_str()).c_str());
    if (!launch) {
        WriteStatusLine(infra::Tr("Launching conflict editor for :") + path);
    }
    const int kind = tools::ToolKindOf(infra::SettingText(infra::settings::kConfTool));

    ConflictFiles files;
    files.merged = path;
    client::ConflictFileNames names;
    if (!CallComponent([&] {
            Require(client_);
            auto workingCopy = client_.As<client::ISvnWorkingCopy>();
            if (!workingCopy) {
                throw platform::ComError(platform::E_NOINTERFACE);
            }
            names = workingCopy->GetConflictFiles(path);
        })) {
        return false;
    }
    const std::string folder = infra::PathParts(path).Folder();
    files.base = folder + "/" + names.oldName;
    files.theirs = folder + "/" + names.newName;
    files.mine = folder + "/" + names.workingName;
    files.baseRevision = RevisionOf(names.oldName);
    files.theirsRevision = RevisionOf(names.newName);

    // Only the local side stays in the file; the other side is not wanted
    // here and goes with the temporary folder.
    {
        const std::optional<platform::TempFolder> scratch = platform::TempFolder::Create("cnf");
        if (scratch) {
            tools::SplitConflictMarkers(path, scratch->Path() + "/other");
        }
    }
    bool equal = false;
    if (!FilesDiffer(path, files.theirs, equal)) {
        return false;
    }
    if (equal) {
        if (!launch) {
            WriteStatusLine(infra::Tr("No real difference detected, skipping..."));
        }
        return false;
    }
    if (!launch) {
        return true;
    }

    const auto pump = [this] {
        bool cancel = false;
        PumpMessages(cancel);
    };
    std::string error;
    if (kind == tools::kBuiltInTool) {
        const std::vector<std::string> arguments{tools::TanglefixPath(), files.merged,
                                                 files.theirs};
        LogCommand(arguments);
        if (!tools::LaunchTool(arguments, true, pump, error)) {
            SetLastErrorText(error);
            return false;
        }
        return true;
    }
    if (kind != tools::kExternalTool) {
        SetLastErrorText(infra::Tr("Unknown compare tool"));
        return false;
    }

    std::string command = infra::SettingText(infra::settings::kConfExe);
    const bool wholeCommand = command.find('%') != std::string::npos;
    if (!wholeCommand) {
        if (!command.starts_with('"')) {
            command = "\"" + command + "\" ";
        }
        command += infra::SettingText(infra::settings::kConfParam, "");
    }
    // The tool is handed the file with markers; should it not start, the
    // file goes back to the local side it held.
    std::optional<std::string> localSide;
    if (infra::SettingOn(infra::settings::kConflictEditorSupportsMarkers)) {
        std::string bytes;
        if (tools::ReadFileBytes(files.merged, bytes) &&
            tools::RestoreConflictMarkers(files.base, files.merged, files.theirs)) {
            localSide = std::move(bytes);
        }
    }
    std::vector<std::string> arguments = tools::ExpandCommand(command, ConflictPlaceholders(files));
    if (command.find('%') == std::string::npos) {
        arguments.push_back(files.merged);
        arguments.push_back(files.theirs);
    }
    LogCommand(arguments);
    if (!tools::LaunchTool(arguments, true, pump, error)) {
        if (localSide) {
            tools::ReplaceFileBytes(files.merged, *localSide);
        }
        SetLastErrorText(error);
        return false;
    }

    // The user may have left markers: the other side goes back to theirs,
    // and the local file of the next run is what the user made of it.
    std::string result;
    if (!tools::SplitConflictMarkers(files.merged, files.theirs) ||
        !tools::ReadFileBytes(files.merged, result) ||
        !tools::ReplaceFileBytes(files.mine, result)) {
        SetLastErrorText(infra::Tr("Cannot write the conflict files of ") + files.merged);
        return false;
    }
    return true;
}

}  // namespace harbrook::provider
