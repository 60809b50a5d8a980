// Comparison, history, properties, the outside Subversion program and the
// advanced options of a command.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/advanced_get_dialog.h"
#include "dialogs/choose_file_dialog.h"
#include "dialogs/diff_dialog.h"
#include "dialogs/history_dialog.h"
#include "dialogs/properties_sheet.h"
#include "exports/command_options.h"
#include "exports/ide_arguments.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_failure.h"
#include "exports/operation_frame.h"
#include "harbrook/scc.h"
#include "infra/caller_marks.h"
#include "infra/debug_log.h"
#include "infra/test_mode.h"
#include "infra/texts.h"
#include "platform/command_line.h"
#include "platform/process.h"
#include "provider/scc_provider.h"
#include "ui/message_box.h"
#include "ui/window_types.h"

namespace {

using namespace harbrook;
using provider::CSccProvider;

// Quick comparison: whether the repository has something newer, without a
// window. Only the status engine is asked.
SCCRTN QuickDiff(CSccProvider& provider, const std::string& file) {
    int32_t status = 0;
    exports::Require(provider.GetFileStatus(file, status));
    if ((status & SCC_STATUS_CONTROLLED) == 0) {
        return SCC_E_FILENOTCONTROLLED;
    }
    if ((status & SCC_STATUS_OUTOFDATE) != 0) {
        return SCC_I_FILEDIFFERS;
    }
    std::string upper = file;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The IDE's own project and workspace files are always compared with
    // the repository itself.
    const bool projectFile =
        upper.find(".DSP") != std::string::npos || upper.find(".DSW") != std::string::npos;
    std::string statusText;
    return provider.FetchFolderStatus(file, projectFile, statusText) ? SCC_I_FILEDIFFERS : SCC_OK;
}

// One pass over the argument, so that a project path holding "%URL" is not
// taken for the placeholder.
std::string SubstitutePlaceholders(std::string_view argument, const std::string& path,
                                   const std::string& url) {
    static constexpr std::string_view kPath = "%Path";
    static constexpr std::string_view kUrl = "%URL";
    std::string result;
    size_t position = 0;
    while (position < argument.size()) {
        const std::string_view rest = argument.substr(position);
        if (rest.starts_with(kPath)) {
            result += path;
            position += kPath.size();
        } else if (rest.starts_with(kUrl)) {
            result += url;
            position += kUrl.size();
        } else {
            result += argument[position++];
        }
    }
    return result;
}

SCCRTN LaunchSubversionGui(CSccProvider& provider) {
    std::string command;
    provider.GetSetting("/LAUNCHEXE", command);
    int32_t ignored = 0;
    if (command.size() < 3) {
        provider.ShowMessage(infra::Tr("SVNGUI executable not configured.\nPlease configure it "
                                       "under properties dialog."),
                             infra::Tr("Information"), ui::MB_ICONINFORMATION, ignored);
        return SCC_OK;
    }
    std::string projectPath;
    provider.GetProjectPath(projectPath);
    std::string url;
    if (!provider.GetURLForFolder(projectPath, url)) {
        url.clear();
    }
    // The template is split into arguments before the project's path and URL
    // go in, so that neither can add arguments or change the program.
    std::vector<std::string> arguments = platform::SplitCommandLine(command);
    for (std::string& argument : arguments) {
        argument = SubstitutePlaceholders(argument, projectPath, url);
    }
    // Not waited for: the program lives on after the call.
    if (arguments.empty() || !platform::Process::StartArgv(arguments)) {
        provider.ShowMessage(infra::Tr("Can not launch SVNGUI. Please check the configuration "
                                       "under properties dialog."),
                             infra::Tr("Error"), ui::MB_ICONERROR, ignored);
    }
    return SCC_OK;
}

// The history of one file, chosen or given.
SCCRTN ShowFileHistory(CSccProvider& provider, const std::string& file) {
    infra::WriteDebugLog(infra::FormatDebugText("History of %s", file.c_str()).c_str());
    ui::Hwnd parent = 0;
    provider.GetParentWindow(parent);
    // A file replaced by an older revision must be read again by the IDE.
    return dialogs::ShowFileHistoryDialog(provider, file, parent) ? SCC_I_RELOADFILE : SCC_OK;
}

}  // namespace

extern "C" SCCRTN SccDiff(LPVOID pContext, HWND hWnd, LPCSTR lpFileName, LONG fOptions,
                          LPCMDOPTS /*pvOptions*/) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kDiff, pContext, hWnd, [&](CSccProvider& provider) -> SCCRTN {
            infra::WriteDebugLog(infra::FormatDebugText("File %s, option %d",
                                                        lpFileName != nullptr ? lpFileName : "",
                                                        fOptions)
                                     .c_str());
            const std::string file = exports::RequiredText(lpFileName);
            if (fOptions != 0) {
                return QuickDiff(provider, file);
            }
            // The visual comparison: whatever the user does in the dialog
            // is no failure of the call.
            ui::Hwnd parent = 0;
            provider.GetParentWindow(parent);
            dialogs::ShowDiffDialog(provider, file, {}, parent);
            return SCC_OK;
        });
}

extern "C" SCCRTN SccHistory(LPVOID pContext, HWND hWnd, LONG nFiles, LPCSTR* lpFileNames,
                             LONG /*fOptions*/, LPCMDOPTS /*pvOptions*/) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kHistory, pContext, hWnd, [&](CSccProvider& provider) -> SCCRTN {
            const std::vector<std::string> names = exports::NameList(nFiles, lpFileNames);
            if (names.size() == 1) {
                return ShowFileHistory(provider, names.front());
            }
            // The history is of one file: the user picks it, or gives up,
            // which is no failure.
            ui::Hwnd parent = 0;
            provider.GetParentWindow(parent);
            const std::optional<std::string> chosen = dialogs::ChooseOneFile(names, parent);
            if (!chosen) {
                return SCC_OK;
            }
            return ShowFileHistory(provider, *chosen);
        });
}

extern "C" SCCRTN SccProperties(LPVOID pContext, HWND hWnd, LPCSTR lpFileName) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kProperties, pContext, hWnd, [&](CSccProvider& provider) -> SCCRTN {
            ui::Hwnd parent = 0;
            provider.GetParentWindow(parent);
            dialogs::ShowPropertiesSheet(provider, std::string(exports::RequiredText(lpFileName)),
                                         parent);
            return SCC_OK;
        });
}

// The names are not used: the program is started on the project.
extern "C" SCCRTN SccRunScc(LPVOID pContext, HWND hWnd, LONG /*nFiles*/, LPCSTR* /*lpFileNames*/) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::OperationFrame(
        exports::traits::kRunScc, pContext, hWnd,
        [&](CSccProvider& provider) { return LaunchSubversionGui(provider); });
}

namespace {

// The advanced get dialog over the IDE's window: the process's record when
// it ended with OK, else no options.
LPCMDOPTS ShowAdvancedGet(CSccProvider& provider, ui::Hwnd window) {
    // Only an IDE that asks for changed files before the get (and so may
    // apply the options to none) is warned, unless the workaround is on.
    std::string fakeStatus = "0";
    provider.GetSetting("/SVN/FAKESTATUS", fakeStatus);
    const bool warnFirst = infra::CurrentCallerMarks().vssProvider &&
                           exports::EnumChangedFilesCalled() && fakeStatus != "1";
    provider::AdvancedGetOptions& record = exports::GetOptionsRecord();
    if (!dialogs::ShowAdvancedGetDialog(provider, record, warnFirst, window)) {
        return nullptr;
    }
    record.filled = true;
    return &record;
}

}  // namespace

extern "C" SCCRTN SccGetCommandOptions(LPVOID pContext, HWND hWnd, enum SCCCOMMAND nCommand,
                                       LPCMDOPTS* ppvOptions) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    return exports::QueryFrame(
        exports::traits::kGetCommandOptions, pContext, [&](CSccProvider& provider) -> SCCRTN {
            if (ppvOptions == nullptr) {
                return nCommand == SCC_COMMAND_GET || nCommand == SCC_COMMAND_OPTIONS
                           ? SCC_I_ADV_SUPPORT
                           : SCC_E_OPNOTSUPPORTED;
            }
            if (nCommand == SCC_COMMAND_GET) {
                if (infra::IsTestMode()) {
                    *ppvOptions = &exports::GetOptionsRecord();
                    return SCC_OK;
                }
                *ppvOptions = ShowAdvancedGet(provider, reinterpret_cast<ui::Hwnd>(hWnd));
                return SCC_OK;
            }
            if (nCommand == SCC_COMMAND_OPTIONS) {
                dialogs::ShowPropertiesSheet(provider, std::nullopt,
                                             reinterpret_cast<ui::Hwnd>(hWnd));
            }
            return SCC_OK;
        });
}
