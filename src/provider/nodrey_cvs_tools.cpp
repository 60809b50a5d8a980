// Compare and view launches: the built-in tool or the user's outside
// program, waited for unless the user allowed the windows to stay open.

#include <string>
#include <utility>
#include <vector>

#include "infra/settings.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "tools/command_template.h"
#include "tools/outside_programs.h"
#include "tools/tool_kinds.h"
#include "tools/tool_launch.h"
#include "tools/version_files.h"

namespace harbrook::provider {
namespace {

// The built-in tool and the paths it shows.
std::vector<std::string> BuiltInCommand(std::vector<std::string> paths) {
    std::string program = tools::TanglefixPath();
    if (program.empty()) {
        // Found neither beside the library nor on PATH: the start fails and
        // its error names the program the user has to install.
        program = "tanglefix";
    }
    paths.insert(paths.begin(), std::move(program));
    return paths;
}

// Starts the tool; waits, keeping the IDE's windows painted, unless the user
// allowed compare and view windows to stay open after the call. A tool
// that cannot start is an error the caller shows, not a silent success.
bool Launch(CNodreyCvs& provider, const std::vector<std::string>& arguments) {
    const bool wait = infra::SettingText(infra::settings::kNonModalViewCompare) == "0";
    std::string error;
    const bool started = tools::LaunchTool(
        arguments, wait,
        [&provider] {
            bool cancel = false;
            provider.PumpMessages(cancel);
        },
        error);
    if (!started) {
        SetLastErrorText(error);
    }
    return started;
}

}  // namespace

bool CNodreyCvs::CompareFiles(const std::string& first, const std::string& second,
                              const std::string& ancestor, int32_t kind,
                              const std::string& firstLabel, const std::string& secondLabel,
                              const std::string& ancestorLabel) {
    switch (kind) {
        case tools::kExternalTool: {
            // "/" is the empty path: there is no third file.
            const bool threeFiles = ancestor != "/";
            const std::string templateText = infra::SettingText(
                threeFiles ? infra::settings::kDiff3Param : infra::settings::kDiff2Param, "");
            std::vector<std::string> arguments = {
                infra::SettingText(infra::settings::kDiffExe, "")};
            const std::vector<std::string> rest = tools::ExpandArguments(
                templateText, {
                                  {"%file_name", tools::OwnFileName(first, firstLabel)},
                                  {"%first_rev", firstLabel},
                                  {"%second_rev", secondLabel},
                                  {"%ancestor_rev", ancestorLabel},
                                  {"%1", first},
                                  {"%first", first},
                                  {"%2", second},
                                  {"%second", second},
                                  {"%3", ancestor},
                                  {"%ancestor", ancestor},
                              });
            arguments.insert(arguments.end(), rest.begin(), rest.end());
            return Launch(*this, arguments);
        }
        case tools::kBuiltInTool:
            return Launch(*this, BuiltInCommand({first, second}));
        default:
            SetLastErrorText(infra::Tr("Unknown compare tool"));
            return false;
    }
}

bool CNodreyCvs::ViewFile(const std::string& path, int32_t kind) {
    switch (kind) {
        case tools::kExternalTool:
            return Launch(*this, {infra::SettingText(infra::settings::kViewExe, ""), path});
        case tools::kBuiltInTool:
            return Launch(*this, BuiltInCommand({path}));
        default:
            SetLastErrorText(infra::Tr("Unknown view tool"));
            return false;
    }
}

}  // namespace harbrook::provider
