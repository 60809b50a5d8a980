// GO: the chosen versions become local files, the compare tool gets them,
// and the version files go again unless a tool that was not waited for may
// still read them.

#include <string>

#include "dialogs/diff_dialog.h"
#include "dialogs/diff_version_files.h"
#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "resources/diff_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/command_ids.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// Logs the chosen version and the file it became. "File valid" is true only when the prepared name
// is non-empty and that path exists, so a failed preparation logs false without probing an empty
// path.
void LogPrepared(const char* what, const DiffVersion& version, const PreparedVersion& prepared) {
    infra::WriteDebugLog(infra::FormatDebugText(
                             "%s -> %s (%s) %s File valid -> %s", what, version.path.c_str(),
                             version.label.c_str(), prepared.File().c_str(),
                             !prepared.File().empty() && infra::PathParts(prepared.File()).Exists()
                                 ? "true"
                                 : "false")
                             .c_str());
}

// Only a version file owns a temporary folder. The working file and a failed preparation are left
// alone and log nothing.
void RemoveVersionFolder(PreparedVersion& prepared, const char* logLine) {
    if (prepared.IsVersionFile()) {
        prepared.RemoveFolder();
        infra::WriteDebugLog(logLine);
    }
}

}  // namespace

// The tool index, program, parameter texts and shift option are stored as settings before anything
// is prepared, so they are kept even when a version fails and the dialog stays open. Each chosen
// version then becomes a local file, the tool is launched, and the temporary folders are removed
// or kept.
void CDiffDialog::OnOK() {
    const int tool = Item<ui::ComboBox>(kDiffTool).GetCurSel();
    const std::string program = GetItemText(kDiffProgram);
    const std::string twoWay = GetItemText(kDiffTwoWay);
    const std::string threeWay = GetItemText(kDiffThreeWay);
    // The tool is stored as its list index in decimal text; for example, the third entry is stored
    // as "2".
    provider_->SetSetting("/DIFF/DIFFTOOL", std::to_string(tool));
    provider_->SetSetting("/DIFF/DIFFEXE", program);
    provider_->SetSetting("/DIFF/DIFF2PARAM", twoWay);
    provider_->SetSetting("/DIFF/DIFF3PARAM", threeWay);
    provider_->SetSetting("/DIALOG/DIFFSHIFT",
                          IsDlgButtonChecked(kDiffOnlyWithShift) == ui::BST_CHECKED ? "1" : "0");
    infra::WriteDebugLog("Diff start");
    infra::WriteDebugLog(infra::FormatDebugText("DIFFTOOL -> %d", tool).c_str());
    infra::WriteDebugLog(infra::FormatDebugText("DIFFEXE -> %s", program.c_str()).c_str());
    infra::WriteDebugLog(infra::FormatDebugText("DIFF2PARAM -> %s", twoWay.c_str()).c_str());
    infra::WriteDebugLog(infra::FormatDebugText("DIFF3PARAM -> %s", threeWay.c_str()).c_str());

    // An empty label (nothing chosen) makes PrepareVersionFile fail with a message, which the
    // refusal check below shows.
    const DiffVersion firstVersion = ChosenVersion(kFirstRow);
    PreparedVersion first = PrepareVersionFile(*provider_, firstVersion.path, firstVersion.label);
    LogPrepared("DiffFile", firstVersion, first);
    const DiffVersion secondVersion = ChosenVersion(kSecondRow);
    PreparedVersion second =
        PrepareVersionFile(*provider_, secondVersion.path, secondVersion.label);
    LogPrepared("VersionFile", secondVersion, second);
    // The built-in tool takes two files: an ancestor chosen for an outside
    // tool is not read for it.
    DiffVersion ancestorVersion;
    PreparedVersion ancestor;
    // Without an enabled ancestor list and a chosen label, ancestor stays a default object of kind
    // failed. It owns no folder and is never checked.
    const bool withAncestor =
        FindControl(kDiffAncestorVersion)->IsEnabled() && ChosenVersion(kAncestorRow).label != "";
    if (withAncestor) {
        auto& ancestorFiles = Item<ui::ComboBox>(kDiffAncestorFile);
        // With an empty file text but files in the list, the first file is selected, so the
        // ancestor row names a file before its version is read.
        if (FileText(kAncestorRow).empty() && ancestorFiles.GetCount() > 0) {
            ancestorFiles.SetCurSel(0);
        }
        ancestorVersion = ChosenVersion(kAncestorRow);
        ancestor = PrepareVersionFile(*provider_, ancestorVersion.path, ancestorVersion.label);
        LogPrepared("VersionFile", ancestorVersion, ancestor);
    }

    // A comparison against a file that is not there shows nothing useful:
    // the user is told why, and may choose again.
    const auto refused = [this](const DiffVersion& version, const PreparedVersion& prepared) {
        if (prepared.Succeeded()) return false;
        ShowError(infra::Tr("This version cannot be compared:") + std::string("\n") + version.path +
                  " (" + version.label + ")\n\n" + prepared.Error());
        return true;
    };
    // The checks run in order: first, second, then ancestor. The first refusal stops the rest, so
    // only one error box appears.
    if (refused(firstVersion, first) || refused(secondVersion, second) ||
        (withAncestor && refused(ancestorVersion, ancestor))) {
        // Returning destroys first, second and ancestor, and their destructors delete any version
        // folders already written.
        return;
    }

    infra::WriteDebugLog("Compare Launch");
    // Without an ancestor, "/" is passed as the third file with an empty label.
    const bool started = provider_->CompareFiles(
        first.File(), second.File(), withAncestor ? ancestor.File() : std::string("/"), tool,
        firstVersion.label, secondVersion.label, withAncestor ? ancestorVersion.label : "");
    infra::WriteDebugLog("Compare Stop");
    // The error text is read at once, before the setting read and the folder removals that follow.
    const std::string startError = started ? std::string() : provider::LastErrorText();

    std::string nonModal = "0";
    provider_->GetSetting("/SVN/NONMODALVIEWCOMPARE", nonModal);
    // Any value other than "0" means the tool was not waited for. The folders go when the value is
    // "0" or when the tool never started.
    if (nonModal == "0" || !started) {
        RemoveVersionFolder(first, "Delete Diff File");
        RemoveVersionFolder(second, "Delete Version File");
        RemoveVersionFolder(ancestor, "Delete Ancestor File");
    } else {
        // The tool was not waited for and may still be reading them.
        first.KeepFolder();
        // KeepFolder drops the folder name, so the destructors leave these files on disk.
        second.KeepFolder();
        ancestor.KeepFolder();
    }
    // A failed start shows its error and keeps the dialog open; the folders are already gone by
    // then.
    if (!started) {
        ShowError(startError);
        return;
    }
    EndDialog(ui::IDOK);
}

}  // namespace harbrook::dialogs
