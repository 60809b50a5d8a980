// The conflicts a switch or merge can leave in many files at once: listed
// from the working copy's status, and gone through one by one with the user.

#include <string>
#include <vector>

#include "infra/setting_names.h"
#include "infra/settings.h"
#include "infra/texts.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/com_error_convention.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::provider {

// Clears the list first, so a failed status call leaves it empty. Asks the client for the status
// of path (recursive as asked), with the remaining flags off, and keeps the path of each entry
// whose status text starts with 'C'. Returns what CallComponent returns.
bool CNodreyCvs::ListConflictedFiles(const std::string& path, bool recursive,
                                     std::vector<std::string>& files) {
    files.clear();
    return CallComponent([&] {
        const auto entries =
            Require(client_).Status(path, recursive, "", false, false, false, false);
        // The entry collection is indexed from 1, so the loop runs from 1 through Count inclusive.
        for (int32_t i = 1; i <= Require(entries).Count(); ++i) {
            const auto entry = entries->Item(i);
            if (Require(entry).Text().starts_with('C')) {
                files.push_back(entry->Path());
            }
        }
    });
}

// Returns true when the setting is off, nothing is conflicted, or the user answers No. Returns
// false when listing fails, the user cancels at either question, or marking a file resolved fails.
bool CNodreyCvs::ReviewConflicts(const std::string& path, bool recursive) {
    if (!infra::SettingOn(infra::settings::kLaunchConflict)) {
        return true;
    }
    std::vector<std::string> files;
    if (!ListConflictedFiles(path, recursive, files)) {
        return false;
    }
    if (files.empty()) {
        return true;
    }
    std::string text = std::string(infra::Tr(
                           "SVN reports that some files (listed below) marked as conflicted:\n")) +
                       "\n";
    for (const std::string& file : files) {
        text += file + "\n";
    }
    text +=
        std::string("\n") + infra::Tr(
                                "Do you want to resolve the conflicts?\n\nNote, selecting 'no' you "
                                "can resolve the conflict later.");
    const std::string question = infra::Tr("Question");
    int32_t answer = 0;
    // Answer starts at 0. Only No and Cancel are checked, so any other answer, Yes among them,
    // goes on to the per-file loop.
    ShowMessage(text, question, ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION, answer);
    if (answer == ui::IDNO) {
        return true;
    }
    if (answer == ui::IDCANCEL) {
        SetLastErrorText(infra::Tr("Operation canceled by user"));
        return false;
    }
    for (const std::string& file : files) {
        ResolveConflict(file, true);
        // Yes marks the conflict resolved: nobody present answers No.
        const int sure =
            ui::MessageBox(parent_.load(), infra::Tr("Are you sure that conflict resolved?"),
                           question, ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2);
        if (sure == ui::IDCANCEL) {
            SetLastErrorText(infra::Tr("Operation canceled by user"));
            return false;
        }
        // A No leaves this file's conflict in place and moves to the next file, so the remaining
        // files are still offered.
        if (sure != ui::IDYES) {
            continue;
        }
        // Each file goes to Resolved alone, in a one-path list with the false flag. The first
        // failure ends the loop, and files after it are not offered.
        const bool marked = CallComponent([&] {
            const auto list =
                platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
            list->Add(file);
            Require(client_).Resolved(list.Get(), false);
        });
        if (!marked) {
            return false;
        }
    }
    return true;
}

}  // namespace harbrook::provider
