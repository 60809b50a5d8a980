/*
 * An options page that edits two string lists, known roots and known modules, in memory.
 * OnInitDialog reads both lists from the provider's settings and fills the type box. That box's
 * selection decides, through Shown, which vector each button handler edits. FillEntries mirrors
 * that vector into the list box, and every handler keeps the two aligned index for index. Each
 * edit goes through Changed, and OnApply writes both lists back only when something changed.
 */
#include "dialogs/lists_prop_page.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "infra/setting_names.h"
#include "infra/texts.h"
#include "resources/lists_prop_page_template.h"
#include "ui/combo_box.h"
#include "ui/list_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

CListsPropPage::CListsPropPage(provider::CSccProvider& provider)
    : ui::PropertyPage(ListsPropPageTemplate(), infra::Tr("Known lists")), provider_(&provider) {
    // Picking the other type refills the list box from the other vector.
    OnCommand(kListsType, ui::CBN_SELCHANGE, [this] { FillEntries(); });
    OnCommand(kListsEntries, ui::LBN_SELCHANGE, [this] { OnEntryChosen(); });
    OnCommand(kListsReplace, ui::BN_CLICKED, [this] { OnReplace(); });
    OnCommand(kListsAdd, ui::BN_CLICKED, [this] { OnAdd(); });
    OnCommand(kListsDelete, ui::BN_CLICKED, [this] { OnDelete(); });
    OnCommand(kListsUp, ui::BN_CLICKED, [this] { OnMove(-1); });
    OnCommand(kListsDown, ui::BN_CLICKED, [this] { OnMove(1); });
}

bool CListsPropPage::OnInitDialog() {
    SetItemText(kListsReplace, infra::Tr("Replace"));
    SetItemText(kListsAdd, infra::Tr("Add"));
    SetItemText(kListsDelete, infra::Tr("Delete"));

    roots_.clear();
    modules_.clear();
    provider_->GetSettingList(std::string(infra::settings::kKnownRoots.name), roots_);
    provider_->GetSettingList(std::string(infra::settings::kKnownModules.name), modules_);
    // Freshly read lists match what is stored, so nothing is pending.
    dirty_ = false;

    auto& type = Item<ui::ComboBox>(kListsType);
    type.ResetContent();
    type.AddString(infra::Tr("Known Roots"));
    type.AddString(infra::Tr("Known Modules"));
    // The enum values are the positions the two strings were just added at, so their order must
    // match.
    type.SetCurSel(kRoots);
    FillEntries();
    return true;
}

std::vector<std::string>& CListsPropPage::Shown() {
    // Any selection other than kModules, including none (-1), shows the roots.
    return Item<ui::ComboBox>(kListsType).GetCurSel() == kModules ? modules_ : roots_;
}

void CListsPropPage::FillEntries() {
    auto& entries = Item<ui::ListBox>(kListsEntries);
    const int selected = entries.GetCurSel();
    entries.ResetContent();
    for (const std::string& entry : Shown()) entries.AddString(entry);
    // The old index is kept only while it is in range: index 3 survives a list of 5 and is dropped
    // for a list of 2.
    if (selected >= 0 && selected < entries.GetCount()) entries.SetCurSel(selected);
}

void CListsPropPage::OnEntryChosen() {
    const auto& entries = Item<ui::ListBox>(kListsEntries);
    const int selected = entries.GetCurSel();
    if (selected >= 0) SetItemText(kListsEdit, entries.GetText(selected));
}

void CListsPropPage::OnReplace() {
    auto& entries = Item<ui::ListBox>(kListsEntries);
    const int selected = entries.GetCurSel();
    const std::string text = GetItemText(kListsEdit);
    std::vector<std::string>& list = Shown();
    // Empty text or text equal to the entry changes nothing, so the page is not marked modified.
    if (selected < 0 || selected >= static_cast<int>(list.size()) || text.empty() ||
        list[static_cast<size_t>(selected)] == text) {
        return;
    }
    list[static_cast<size_t>(selected)] = text;
    // The row is rebuilt at the same index and selected again, so the box shows the new text with
    // the selection unchanged.
    entries.DeleteString(selected);
    entries.InsertString(selected, text);
    entries.SetCurSel(selected);
    Changed();
}

void CListsPropPage::OnAdd() {
    const std::string text = GetItemText(kListsEdit);
    std::vector<std::string>& list = Shown();
    // Empty and duplicate texts are refused; a new entry goes at the end of both the vector and
    // the box, keeping their indices equal.
    if (text.empty() || std::find(list.begin(), list.end(), text) != list.end()) return;
    list.push_back(text);
    Item<ui::ListBox>(kListsEntries).AddString(text);
    Changed();
}

void CListsPropPage::OnDelete() {
    auto& entries = Item<ui::ListBox>(kListsEntries);
    const int selected = entries.GetCurSel();
    std::vector<std::string>& list = Shown();
    if (selected < 0 || selected >= static_cast<int>(list.size())) return;
    list.erase(list.begin() + selected);
    entries.DeleteString(selected);
    // The entry that moved up into the gap; none after the last one went.
    entries.SetCurSel(selected < entries.GetCount() ? selected : -1);
    Changed();
}

void CListsPropPage::OnMove(int step) {
    auto& entries = Item<ui::ListBox>(kListsEntries);
    const int selected = entries.GetCurSel();
    // Step -1 moves up and 1 moves down; the first entry with step -1 gives other -1, and nothing
    // moves.
    const int other = selected + step;
    std::vector<std::string>& list = Shown();
    if (selected < 0 || other < 0 || other >= static_cast<int>(list.size()) ||
        selected >= static_cast<int>(list.size())) {
        return;
    }
    std::swap(list[static_cast<size_t>(selected)], list[static_cast<size_t>(other)]);
    entries.DeleteString(selected);
    // After the swap, list[other] holds the moved entry. With rows A, B, C, B selected and step 1,
    // the vector becomes A, C, B, the box drops row 1 (A, C) and inserts B at 2, giving A, C, B.
    entries.InsertString(other, list[static_cast<size_t>(other)]);
    entries.SetCurSel(other);
    Changed();
}

void CListsPropPage::Changed() {
    dirty_ = true;
    SetModified();
}

bool CListsPropPage::OnApply() {
    if (!dirty_) return true;
    // One flag covers both lists, so both are written even if only one was edited.
    const bool roots =
        provider_->SetSettingList(std::string(infra::settings::kKnownRoots.name), roots_);
    const bool modules =
        provider_->SetSettingList(std::string(infra::settings::kKnownModules.name), modules_);
    // A list the hive did not take is written again by the next Apply or OK.
    dirty_ = !(roots && modules);
    // Apply always succeeds; a failed write leaves dirty_ set.
    return true;
}

}  // namespace harbrook::dialogs
