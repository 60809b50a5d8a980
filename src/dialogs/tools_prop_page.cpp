/*
 * Property page for the outside programs: the GUI executable plus diff/merge, conflict and viewing
 * rows, each a combo of choices with a program field and browse button, and templates for diff and
 * conflicts. OnInitDialog fills the combos, then loads every setting through the provider while
 * `filling_` keeps the change notices from marking the page modified. OnApply writes all settings
 * back at once. UpdateStates lets a row's fields be edited only while its combo shows the outside
 * tool.
 */
#include "dialogs/tools_prop_page.h"

#include <charconv>
#include <initializer_list>
#include <string>
#include <utility>

#include "infra/setting_names.h"
#include "infra/texts.h"
#include "resources/tools_prop_page_template.h"
#include "tools/tool_kinds.h"
#include "ui/combo_box.h"
#include "ui/desktop.h"
#include "ui/edit.h"
#include "ui/notifications.h"
#include "ui/styles.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;
namespace settings = infra::settings;

namespace {

// Templates shown when the stored parameters are empty; the conflict one is also used when the
// conflict combo turns to the outside tool with an empty parameter field.
constexpr char kTwoFilesShown[] = "%first %second";
constexpr char kThreeFilesShown[] = "%first %second %ancestor";
constexpr char kConflictShown[] = "%merged %theirs";

// The stored kind as a number; anything that is not one is -1.
int StoredNumber(const std::string& text) {
    // from_chars must use up the whole text: "1" gives 1, while "", " 1" or "1x" give -1, which
    // the kind mapping in OnInitDialog turns into the built-in tool.
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : -1;
}

// Cut to `limit` bytes without splitting a UTF-8 character.
std::string CutToBytes(std::string text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    size_t end = limit;
    // Back off while text[end] is a continuation byte, so the cut lands on a character's first
    // byte: with limit 4, "abcé" (é taking bytes 3 and 4) keeps "abc".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

}  // namespace

CCvsPropPage::CCvsPropPage(provider::CSccProvider& provider)
    : ui::PropertyPage(resources::ToolsPropPageTemplate()), provider_(&provider) {
    // Static, so the `row` references the lambdas keep stay valid after the constructor returns.
    static constexpr ToolRow kRows[] = {
        {kToolsDiffTool, kToolsDiffProgram, kToolsDiffBrowse},
        {kToolsConflictTool, kToolsConflictProgram, kToolsConflictBrowse},
        {kToolsViewTool, kToolsViewProgram, kToolsViewBrowse},
    };
    for (const ToolRow& row : kRows) {
        OnCommand(row.list, ui::CBN_SELCHANGE, [this, &row] { OnToolChosen(row); });
        OnCommand(row.browse, ui::BN_CLICKED, [this, &row] { OnBrowse(row.program); });
    }
    OnCommand(kToolsGuiBrowse, ui::BN_CLICKED, [this] { OnBrowse(kToolsGuiProgram); });
    // Edits and check boxes only mark the page modified; their values are read when the page is
    // applied.
    for (const int edit : {kToolsGuiProgram, kToolsDiffProgram, kToolsTwoWay, kToolsThreeWay,
                           kToolsConflictProgram, kToolsConflictParam, kToolsViewProgram}) {
        OnCommand(edit, ui::EN_CHANGE, [this] { Changed(); });
    }
    for (const int box : {kToolsConflictMarkers, kToolsNonModal}) {
        OnCommand(box, ui::BN_CLICKED, [this] { Changed(); });
    }
}

bool CCvsPropPage::OnInitDialog() {
    // Filling the controls sends the same change notices as typing; `filling_` keeps Changed from
    // marking the page modified until the end.
    filling_ = true;
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {kToolsGuiGroup, infra::Tr("GUI executable")},
             {kToolsGuiHint, infra::Tr("You can use %URL and %PATH definitions.")},
             {kToolsUseGroup, infra::Tr("Use following tools for:")},
             {kToolsDiffLabel, infra::Tr("Diff/merge")},
             {kToolsTwoWayLabel, infra::Tr("2-way cmd")},
             {kToolsThreeWayLabel, infra::Tr("3-way cmd")},
             {kToolsConflictLabel, infra::Tr("Conflicts resolving")},
             {kToolsConflictParamLabel, infra::Tr("Parameters :")},
             {kToolsConflictHint,
              infra::Tr(
                  "Command line for conflict tool can contain %mine, %theirs, %base and %merged "
                  "variables.")},
             {kToolsConflictMarkers,
              infra::Tr(
                  "Restore the conflict markers in the conflicting file (%merged) before tool "
                  "invocation.")},
             {kToolsViewLabel, infra::Tr("Viewing")},
             {kToolsNonModal, infra::Tr("Allow non-modal view and compare windows (cause temporary "
                                        "files remain on disc).")},
         }) {
        SetItemText(id, text);
    }

    install_ = tools::FindMergeProgram();
    compareChoices_ = tools::CompareToolChoices(install_);
    viewChoices_ = tools::ViewToolChoices();
    // Both compare combos get the same list, so one index means the same choice in either, and
    // OnToolChosen looks both up in compareChoices_.
    for (const int list : {kToolsDiffTool, kToolsConflictTool}) {
        for (const tools::ToolChoice& choice : compareChoices_) {
            Item<ui::ComboBox>(list).AddString(choice.text);
        }
    }
    for (const tools::ToolChoice& choice : viewChoices_) {
        Item<ui::ComboBox>(kToolsViewTool).AddString(choice.text);
    }

    const auto read = [this](const infra::Setting& setting, std::string shown) {
        provider_->GetSetting(std::string(setting.name), shown);
        return shown;
    };
    const std::string gui = read(settings::kLaunchExe, "");
    const std::string proposed = tools::ProposedGuiCommand(gui, install_);
    // A non-empty proposal from the install found above is shown instead of the stored command; it
    // is stored only when the page is applied.
    SetItemText(kToolsGuiProgram, proposed.empty() ? gui : proposed);

    // A stored "2" names the merge program's entry of old, which was an
    // outside tool; the conflict kind takes any higher number as one too.
    const int diffKind = StoredNumber(read(settings::kDiffTool, "0"));
    const int conflictKind = StoredNumber(read(settings::kConfTool, "0"));
    const int viewKind = StoredNumber(read(settings::kViewTool, "0"));
    const auto external = tools::kExternalTool;
    // With a stored diff "3" the diff combo shows the built-in tool, while a conflict "3" shows
    // the outside one; the -1 of unreadable text gives the built-in tool everywhere.
    Item<ui::ComboBox>(kToolsDiffTool)
        .SetCurSel(diffKind == 1 || diffKind == 2 ? external : tools::kBuiltInTool);
    Item<ui::ComboBox>(kToolsConflictTool)
        .SetCurSel(conflictKind >= 1 ? external : tools::kBuiltInTool);
    Item<ui::ComboBox>(kToolsViewTool)
        .SetCurSel(viewKind == 1 || viewKind == 2 ? external : tools::kBuiltInTool);

    // An empty stored parameter shows its template, so applying an untouched page stores the
    // template rather than an empty text.
    const auto showOr = [](const std::string& stored, const char* whenEmpty) {
        return stored.empty() ? std::string(whenEmpty) : stored;
    };
    SetItemText(kToolsDiffProgram, read(settings::kDiffExe, ""));
    SetItemText(kToolsTwoWay, showOr(read(settings::kDiff2Param, ""), kTwoFilesShown));
    SetItemText(kToolsThreeWay, showOr(read(settings::kDiff3Param, ""), kThreeFilesShown));
    SetItemText(kToolsConflictProgram, read(settings::kConfExe, ""));
    SetItemText(kToolsConflictParam, showOr(read(settings::kConfParam, ""), kConflictShown));
    CheckDlgButton(kToolsConflictMarkers, read(settings::kConflictEditorSupportsMarkers, "0") == "1"
                                              ? ui::BST_CHECKED
                                              : ui::BST_UNCHECKED);
    SetItemText(kToolsViewProgram, read(settings::kViewExe, ""));
    CheckDlgButton(kToolsNonModal, read(settings::kNonModalViewCompare, "0") == "1"
                                       ? ui::BST_CHECKED
                                       : ui::BST_UNCHECKED);
    // Must run after the combos have their selections, since it reads them to decide which fields
    // can be edited.
    UpdateStates();
    filling_ = false;
    return true;
}

bool CCvsPropPage::OnApply() {
    const auto write = [this](const infra::Setting& setting, const std::string& value) {
        provider_->SetSetting(std::string(setting.name), value);
    };
    const auto kind = [this](int list) {
        // Any selection above the first entry is stored as "1", so a stored "2" becomes "1" once
        // applied; no selection (-1) stores "0".
        return Item<ui::ComboBox>(list).GetCurSel() > 0 ? "1" : "0";
    };
    const auto box = [this](int id) {
        return IsDlgButtonChecked(id) == ui::BST_CHECKED ? "1" : "0";
    };
    write(settings::kLaunchExe, GetItemText(kToolsGuiProgram));
    write(settings::kDiffTool, kind(kToolsDiffTool));
    write(settings::kDiffExe, GetItemText(kToolsDiffProgram));
    write(settings::kDiff2Param, GetItemText(kToolsTwoWay));
    write(settings::kDiff3Param, GetItemText(kToolsThreeWay));
    write(settings::kConfTool, kind(kToolsConflictTool));
    write(settings::kConfExe, GetItemText(kToolsConflictProgram));
    write(settings::kConfParam,
          CutToBytes(GetItemText(kToolsConflictParam), kConflictTemplateLimit));
    write(settings::kConflictEditorSupportsMarkers, box(kToolsConflictMarkers));
    write(settings::kViewTool, kind(kToolsViewTool));
    write(settings::kViewExe, GetItemText(kToolsViewProgram));
    write(settings::kNonModalViewCompare, box(kToolsNonModal));
    return true;
}

void CCvsPropPage::OnToolChosen(const ToolRow& row) {
    auto& list = Item<ui::ComboBox>(row.list);
    const int index = list.GetCurSel();
    const std::vector<tools::ToolChoice>& choices =
        row.list == kToolsViewTool ? viewChoices_ : compareChoices_;
    // A choice that fills from the merge program writes its program and templates from `install_`
    // and then moves the combo to the outside-tool entry: the diff row gets both file templates,
    // any other row the conflict parameter.
    if (index >= 0 && static_cast<size_t>(index) < choices.size() &&
        choices[static_cast<size_t>(index)].fillsMergeProgram) {
        const tools::MergeProgramFill fill = tools::FillForMergeProgram(install_);
        SetItemText(row.program, fill.program);
        if (row.list == kToolsDiffTool) {
            SetItemText(kToolsTwoWay, fill.twoFiles);
            SetItemText(kToolsThreeWay, fill.threeFiles);
        } else {
            SetItemText(kToolsConflictParam, fill.conflict);
        }
        list.SetCurSel(tools::kExternalTool);
    }
    // Runs for any conflict choice that ends on the outside tool, so switching to it never leaves
    // the parameter field blank.
    if (row.list == kToolsConflictTool && IsExternal(kToolsConflictTool) &&
        GetItemText(kToolsConflictParam).empty()) {
        SetItemText(kToolsConflictParam, kConflictShown);
    }
    UpdateStates();
    Changed();
}

void CCvsPropPage::OnBrowse(int program) {
    ui::FilePickRequest request;
    request.owner = Handle();
    // Programs here carry no extension of their own.
    request.filter = infra::Tr("Programs|*||");
    request.initialPath = GetItemText(program);
    if (const auto chosen = ui::PickOpenFile(request)) {
        // A cancelled pick leaves the field and the modified state as they were.
        SetItemText(program, *chosen);
        Changed();
    }
}

bool CCvsPropPage::IsExternal(int list) const {
    // Compares with the outside-tool entry exactly, while OnApply stores "1" for any selection
    // above the first.
    return Item<ui::ComboBox>(list).GetCurSel() == tools::kExternalTool;
}

void CCvsPropPage::UpdateStates() {
    const bool diff = IsExternal(kToolsDiffTool);
    for (const int field : {kToolsDiffProgram, kToolsTwoWay, kToolsThreeWay}) {
        Item<ui::Edit>(field).SetReadOnly(!diff);
    }
    EnableItem(kToolsDiffBrowse, diff);

    // The conflict row differs from the others: its program field is only made read-only, while
    // its parameter field, markers box and browse button are disabled.
    const bool conflict = IsExternal(kToolsConflictTool);
    Item<ui::Edit>(kToolsConflictProgram).SetReadOnly(!conflict);
    for (const int control : {kToolsConflictBrowse, kToolsConflictMarkers, kToolsConflictParam}) {
        EnableItem(control, conflict);
    }

    const bool view = IsExternal(kToolsViewTool);
    Item<ui::Edit>(kToolsViewProgram).SetReadOnly(!view);
    EnableItem(kToolsViewBrowse, view);
}

void CCvsPropPage::Changed() {
    // Skipped while OnInitDialog fills the controls, so opening the page never marks it modified.
    if (!filling_) {
        SetModified();
    }
}

}  // namespace harbrook::dialogs
