/*
 * Shows a diff dialog whose three rows (first, second, ancestor) each pair a file combo with a
 * version combo and a repository browse button. ListVersions builds the version entries from the
 * file and, when asked, its history read through the provider. ShowVersions keeps `versions_[row]`
 * in the same order as the combo strings, so ChosenVersion can map a selection back to a label and
 * file. `historyOf_` records which file each row's list was last filled for, so opening a list
 * rereads the history only after the file changed. The tool section loads its stored settings and
 * enables or disables controls for the built-in or the outside tool. A file with conflicts can be
 * sent to the conflict editor instead, which ends the dialog at once.
 */
#include "dialogs/diff_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "dialogs/busy_dialog.h"
#include "dialogs/repository_browser_dialog.h"
#include "harbrook/scc.h"
#include "infra/path_parts.h"
#include "infra/path_text.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "provider/repository_paths.h"
#include "resources/diff_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/command_ids.h"
#include "ui/desktop.h"
#include "ui/edit.h"
#include "ui/message_box.h"
#include "ui/messages.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// The control ids of one row. `kRows` is indexed by the Row values, so its order must match first,
// second, ancestor.
struct RowIds {
    int file;
    int browse;
    int versions;
};
constexpr RowIds kRows[] = {
    {kDiffFirstFile, kDiffFirstBrowse, kDiffFirstVersion},
    {kDiffSecondFile, kDiffSecondBrowse, kDiffSecondVersion},
    {kDiffAncestorFile, kDiffAncestorBrowse, kDiffAncestorVersion},
};

// These are selection indices in the tool combo as well as stored setting values: 0 is the
// built-in tool and 1 is the outside program.
constexpr int kBuiltInTool = 0;
constexpr int kOutsideTool = 1;

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text made only of blanks gives an empty string, which Refill and OnVersionsDropDown treat as
    // having no file.
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

CDiffDialog::CDiffDialog(provider::CSccProvider& provider, std::string file,
                         std::vector<std::string> revisions)
    : ui::Dialog(DiffDialogTemplate()),
      provider_(&provider),
      file_(std::move(file)),
      revisions_(std::move(revisions)) {
    // Every handler is registered once, in the constructor; each lambda captures its own row.
    for (const Row row : {kFirstRow, kSecondRow, kAncestorRow}) {
        OnCommand(kRows[row].file, ui::CBN_SELCHANGE, [this, row] { OnFileChanged(row); });
        OnCommand(kRows[row].versions, ui::CBN_DROPDOWN, [this, row] { OnVersionsDropDown(row); });
        OnCommand(kRows[row].browse, ui::BN_CLICKED, [this, row] { OnBrowseRepository(row); });
    }
    OnCommand(kDiffProgramBrowse, ui::BN_CLICKED, [this] { OnBrowseProgram(); });
    OnCommand(kDiffTool, ui::CBN_SELCHANGE, [this] { OnToolChosen(); });
}

bool CDiffDialog::OnInitDialog() {
    int32_t status = 0;
    // If the status cannot be read, the question is skipped and the normal dialog follows.
    if (provider_->GetFileStatus(file_, status) && (status & SCC_STATUS_MERGED) != 0) {
        const int answer = ui::MessageBox(
            Handle(),
            infra::Tr("You asked to show differences for file with conflicts.\n\nDo you want to "
                      "open conflict editor instead of differences dialog?"),
            infra::Tr("Question"), ui::MB_YESNO | ui::MB_ICONQUESTION);
        if (answer == ui::IDYES) {
            if (!provider_->ResolveConflict(file_, true)) {
                ShowError(provider::LastErrorText());
            }
            // The dialog ends with Cancel whether the conflict editor succeeded or not; its only
            // trace is the error box on failure.
            EndDialog(ui::IDCANCEL);
            return true;
        }
    }
    // Found once here and reused by OnToolChosen whenever a merge-program entry is picked.
    install_ = tools::FindMergeProgram();
    tools_ = tools::CompareToolChoices(install_);

    SetText(infra::Tr("Diff local file with source control version"));
    SetItemText(kDiffFilesGroup, infra::Tr("Diff these files"));
    SetItemText(kDiffFirstFileLabel, infra::Tr("Diff file :"));
    SetItemText(kDiffSecondFileLabel, infra::Tr("With file :"));
    SetItemText(kDiffAncestorFileLabel, infra::Tr("Ancestor file :"));
    for (const int label :
         {kDiffFirstVersionLabel, kDiffSecondVersionLabel, kDiffAncestorVersionLabel}) {
        SetItemText(label, infra::Tr("version :"));
    }
    SetItemText(kDiffToolGroup, infra::Tr("Diff tool selection"));
    SetItemText(kDiffToolLabel, infra::Tr("Use for diff :"));
    SetItemText(kDiffProgramLabel, infra::Tr("External exe :"));
    SetItemText(kDiffTwoWayLabel, infra::Tr("2-way cmd :"));
    SetItemText(kDiffThreeWayLabel, infra::Tr("3-way cmd :"));
    SetItemText(kDiffOnlyWithShift, infra::Tr("Display only if shift key is down"));
    SetItemText(ui::IDOK, infra::Tr("GO"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));

    for (const RowIds& ids : kRows) {
        auto& files = Item<ui::ComboBox>(ids.file);
        // Each file combo starts with the given file as its single, selected entry.
        files.SetCurSel(files.AddString(file_));
    }
    // One history read serves the three lists.
    const bool withHistory = !revisions_.empty();
    // Without given revisions no history is read. A local file then lists only LOCAL, HEAD and
    // LOCALBASE, and a URL lists only HEAD.
    const std::vector<VersionItem> items = ListVersions(file_, withHistory);
    for (const Row row : {kFirstRow, kSecondRow, kAncestorRow}) {
        ShowVersions(row, items);
        // An empty entry here means no history has been read yet, so the first time the list is
        // opened it is filled for its file.
        historyOf_[row] = withHistory ? file_ : std::string();
    }
    if (withHistory) {
        // The first revision goes to the first row and the last to the second row. Only a list of
        // exactly three puts the middle one on the ancestor row.
        SelectLabel(kFirstRow, revisions_.front());
        SelectLabel(kSecondRow, revisions_.back());
        if (revisions_.size() == 3) {
            SelectLabel(kAncestorRow, revisions_[1]);
        }
    } else {
        Item<ui::ComboBox>(kDiffFirstVersion).SetCurSel(0);
        Item<ui::ComboBox>(kDiffSecondVersion).SetCurSel(1);
        Item<ui::ComboBox>(kDiffAncestorFile).SetCurSel(-1);
    }

    auto& toolList = Item<ui::ComboBox>(kDiffTool);
    for (const tools::ToolChoice& choice : tools_) {
        toolList.AddString(choice.text);
    }
    // Starts as "0" so that, when the setting does not fill it, the built-in tool is selected.
    // Through `atoi`, text that is not a number also gives 0.
    std::string tool = "0";
    provider_->GetSetting("/DIFF/DIFFTOOL", tool);
    // The merge program's entry is stored as what it selects.
    const int stored = std::atoi(tool.c_str());
    toolList.SetCurSel(stored == kOutsideTool || stored == 2 ? kOutsideTool : kBuiltInTool);
    std::string twoWay;
    provider_->GetSetting("/DIFF/DIFF2PARAM", twoWay);
    std::string threeWay;
    provider_->GetSetting("/DIFF/DIFF3PARAM", threeWay);
    std::string program;
    provider_->GetSetting("/DIFF/DIFFEXE", program);
    // An empty stored command falls back to the placeholder form, so the outside tool always has a
    // command line.
    SetItemText(kDiffTwoWay, twoWay.empty() ? "%first %second" : twoWay);
    SetItemText(kDiffThreeWay, threeWay.empty() ? "%first %second %ancestor" : threeWay);
    SetItemText(kDiffProgram, program);
    UpdateToolStates();

    std::string onlyWithShift = "0";
    provider_->GetSetting("/DIALOG/DIFFSHIFT", onlyWithShift);
    CheckDlgButton(kDiffOnlyWithShift, onlyWithShift == "1" ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    // The box only reflects the setting. The automatic GO happens when the setting is on and Shift
    // is not held at this moment.
    if (onlyWithShift == "1" && !ui::IsKeyDown(ui::VK_SHIFT)) {
        // Runs before the dialog is shown: it is never seen unless GO
        // fails and leaves it open.
        PostMessage(ui::WM_COMMAND, ui::MakeCommandParam(ui::IDOK, ui::BN_CLICKED));
    }
    return true;
}

std::vector<CDiffDialog::VersionItem> CDiffDialog::ListVersions(const std::string& file,
                                                                bool withHistory) {
    // LOCAL and LOCALBASE are offered only for a file that is not a URL, since a URL has no local
    // copy.
    const bool url = infra::IsURL(file);
    const VersionItem local{infra::Tr("\"Local\" version (LOCAL)"), {"LOCAL", file}};
    const VersionItem head{infra::Tr("Most recent repository version (HEAD)"), {"HEAD", file}};
    const VersionItem base{infra::Tr("\"Local pre checkout\" version (LOCALBASE)"),
                           {"LOCALBASE", file}};
    provider::HistoryMap history;
    if (withHistory) {
        const BusyDialog busy(*this);
        // History counts as read only when the provider reports projects online and the history
        // call succeeds.
        const bool read = provider_->IsProjectsOnline(false, "") &&
                          provider_->GetFileHistory(file, history, false, true, 0, "HEAD");
        if (!read) {
            // What needs no repository is still offered.
            if (!url && infra::PathParts(file).Exists()) {
                return {local, base};
            }
            // This single entry carries an empty version, which Refill declines to keep as a
            // choice.
            return {{infra::Tr("Offline mode or error, diff unavailable"), {}}};
        }
    }
    std::vector<VersionItem> items;
    if (!url) items.push_back(local);
    items.push_back(head);
    if (!url) items.push_back(base);
    // Newest first, as the log gives them. Each revision is read through the
    // file as it is named now, which the client follows back across moves:
    // the place a record names may be gone from the newest revision.
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        const provider::CHistoryRecord& record = entry->second;
        // For example, revision "12", author "a" and date "d" produce "V:12 ( a ) -= d =- " with
        // the label "12".
        items.push_back(
            {"V:" + record.revision + " ( " + record.author + " ) -= " + record.date + " =- ",
             {record.revision, file}});
    }
    return items;
}

void CDiffDialog::ShowVersions(Row row, const std::vector<VersionItem>& items) {
    auto& list = Item<ui::ComboBox>(kRows[row].versions);
    // The combo and `versions_[row]` are both emptied and refilled in one pass, so index i of the
    // list is entry i of the vector.
    list.ResetContent();
    versions_[row].clear();
    for (const VersionItem& item : items) {
        list.AddString(item.text);
        versions_[row].push_back(item.version);
    }
}

bool CDiffDialog::SelectLabel(Row row, const std::string& label) {
    const std::vector<DiffVersion>& versions = versions_[row];
    // The search runs from the end, so if a label appears more than once, the later entry in the
    // list is selected. A label that is not found leaves the selection unchanged.
    for (size_t index = versions.size(); index-- > 0;) {
        if (versions[index].label == label) {
            Item<ui::ComboBox>(kRows[row].versions).SetCurSel(static_cast<int>(index));
            return true;
        }
    }
    return false;
}

std::string CDiffDialog::FileText(Row row) const {
    return Trimmed(GetItemText(kRows[row].file));
}

DiffVersion CDiffDialog::ChosenVersion(Row row) const {
    const int index = Item<ui::ComboBox>(kRows[row].versions).GetCurSel();
    // No selection (-1) or an index past the entries gives an empty version.
    if (index < 0 || static_cast<size_t>(index) >= versions_[row].size()) {
        return {};
    }
    return versions_[row][static_cast<size_t>(index)];
}

// Always rereads the history for the row's current file. The old choice is kept only when
// keepChoice is set, the choice had a label and an equal version is still listed; otherwise the
// first entry is selected.
void CDiffDialog::Refill(Row row, bool keepChoice) {
    const std::string file = FileText(row);
    if (file.empty()) {
        return;
    }
    const DiffVersion chosen = ChosenVersion(row);
    ShowVersions(row, ListVersions(file, true));
    historyOf_[row] = file;
    const auto& versions = versions_[row];
    const auto kept = std::find(versions.begin(), versions.end(), chosen);
    const bool keep = keepChoice && !chosen.label.empty() && kept != versions.end();
    Item<ui::ComboBox>(kRows[row].versions)
        .SetCurSel(keep ? static_cast<int>(kept - versions.begin()) : 0);
}

void CDiffDialog::OnFileChanged(Row row) {
    // A changed file resets the version to the first entry, because the old choice belonged to
    // another file.
    Refill(row, false);
}

void CDiffDialog::OnVersionsDropDown(Row row) {
    // A list shows its file's history once it is opened; it is read again
    // only for another file.
    const std::string file = FileText(row);
    // Only a file that differs from the one last read causes a reread; the current choice is kept
    // when it is still listed.
    if (!file.empty() && file != historyOf_[row]) {
        Refill(row, true);
    }
}

void CDiffDialog::OnBrowseRepository(Row row) {
    std::string url;
    std::string root;
    if (!provider_->GetSVNURL2(FileText(row), url, root)) {
        ShowError(provider::LastErrorText());
        return;
    }
    // When the URL does not split at the root, browsing starts at the root itself.
    const std::optional<provider::RootSplit> below = provider::SplitAtRoot(root, url);
    const std::optional<BrowseResult> chosen =
        BrowseRepository(*provider_, root, below ? below->path : std::string(), "HEAD", Handle());
    if (!chosen) {
        return;
    }
    const std::string chosenUrl = root + chosen->fullPath;
    auto& files = Item<ui::ComboBox>(kRows[row].file);
    int index = files.FindStringExact(-1, chosenUrl);
    // An entry that is found is reused only if its text is identical to the chosen URL; otherwise
    // the URL is added as a new entry.
    if (index < 0 || files.GetLBText(index) != chosenUrl) {
        index = files.AddString(chosenUrl);
    }
    files.SetCurSel(index);
    OnFileChanged(row);
}

void CDiffDialog::OnBrowseProgram() {
    ui::FilePickRequest request;
    request.owner = Handle();
    // Programs here carry no extension of their own.
    request.filter = infra::Tr("Programs|*||");
    request.initialPath = GetItemText(kDiffProgram);
    if (const auto chosen = ui::PickOpenFile(request)) {
        SetItemText(kDiffProgram, *chosen);
    }
}

void CDiffDialog::OnToolChosen() {
    auto& toolList = Item<ui::ComboBox>(kDiffTool);
    const int index = toolList.GetCurSel();
    if (index >= 0 && static_cast<size_t>(index) < tools_.size() &&
        tools_[static_cast<size_t>(index)].fillsMergeProgram) {
        // A merge-program entry fills the program and both command lines, then the outside tool is
        // selected, so its controls become editable.
        const tools::MergeProgramFill fill = tools::FillForMergeProgram(install_);
        SetItemText(kDiffProgram, fill.program);
        SetItemText(kDiffTwoWay, fill.twoFiles);
        SetItemText(kDiffThreeWay, fill.threeFiles);
        toolList.SetCurSel(kOutsideTool);
    }
    UpdateToolStates();
}

void CDiffDialog::UpdateToolStates() {
    // The program field, both command lines and the ancestor row are usable only when the outside
    // tool is selected.
    const bool outside = Item<ui::ComboBox>(kDiffTool).GetCurSel() == kOutsideTool;
    for (const int field : {kDiffProgram, kDiffTwoWay, kDiffThreeWay}) {
        Item<ui::Edit>(field).SetReadOnly(!outside);
    }
    // The built-in tool compares two files only.
    for (const int control :
         {kDiffProgramBrowse, kDiffAncestorFile, kDiffAncestorBrowse, kDiffAncestorVersion}) {
        EnableItem(control, outside);
    }
}

void CDiffDialog::ShowError(const std::string& text) {
    ui::MessageBox(Handle(), text, infra::Tr("Error"), ui::MB_OK | ui::MB_ICONERROR);
}

void ShowDiffDialog(provider::CSccProvider& provider, const std::string& file,
                    const std::vector<std::string>& revisions, ui::Hwnd parent) {
    // Runs modally on `parent`, and the dialog is destroyed on return.
    CDiffDialog dialog(provider, file, revisions);
    dialog.DoModal(parent);
}

}  // namespace harbrook::dialogs
