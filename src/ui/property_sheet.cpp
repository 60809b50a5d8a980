/*
 * Builds a tabbed dialog that hosts PropertyPage child dialogs and coordinates their activation,
 * apply and cancel. The sheet's template holds the tab and three buttons, and Layout sizes it to
 * the largest page template each time a page is added. Tab notifications ask the active page's
 * OnKillActive before a switch and call ShowPage after it, which creates pages as children on
 * first show. Apply, OK and Cancel walk the created pages in order and any page may refuse; a
 * page's SetModified enables the Apply button through its pointer back to the sheet.
 */
#include "ui/property_sheet.h"

#include <algorithm>
#include <utility>

#include "ui/command_ids.h"
#include "ui/framework_services.h"
#include "ui/styles.h"
#include "ui/tab_control.h"

namespace harbrook::ui {
namespace {

// Dialog units around the pages and of the button row.
constexpr int kMargin = 7;
constexpr int kTabHeight = 14;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

// The controls get empty rectangles here and Layout fills them in; Apply starts disabled until a
// page reports a change.
DialogTemplate SheetTemplate(std::string caption) {
    DialogTemplate sheet;
    sheet.caption = std::move(caption);
    sheet.style = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;
    sheet.controls = {
        {ID_SHEET_TAB, ControlKind::Tab, "", {}, WS_TABSTOP, false},
        {IDOK, ControlKind::DefaultButton, Tr("OK"), {}, WS_TABSTOP, false},
        {IDCANCEL, ControlKind::PushButton, Tr("Cancel"), {}, WS_TABSTOP, false},
        {ID_APPLY_NOW, ControlKind::PushButton, Tr("Apply"), {}, WS_TABSTOP | WS_DISABLED, false},
    };
    return sheet;
}

}  // namespace

PropertyPage::PropertyPage(DialogTemplate dialogTemplate, std::string tabCaption)
    : Dialog(std::move(dialogTemplate)), tabCaption_(std::move(tabCaption)) {
    if (tabCaption_.empty()) {
        tabCaption_ = Template().caption;
    }
}

void PropertyPage::SetModified(bool modified) {
    modified_ = modified;
    // Only setting the flag enables Apply, and clearing it leaves the button as it is; a page not
    // yet added to a sheet just records the flag.
    if (modified && sheet_ != nullptr) {
        sheet_->PageModified();
    }
}

bool PropertyPage::OnSetActive() {
    return true;
}

bool PropertyPage::OnKillActive() {
    return true;
}

// The default apply reuses the page's OnOK, which PropertyPage leaves empty unless overridden.
bool PropertyPage::OnApply() {
    OnOK();
    return true;
}

bool PropertyPage::OnQueryCancel() {
    return true;
}

void PropertyPage::OnReset() {
    OnCancel();
}

PropertySheet::PropertySheet(std::string caption, int startPage)
    : Dialog(SheetTemplate(std::move(caption))), startPage_(startPage) {
    // A nonzero result refuses the tab switch, so a page whose OnKillActive fails keeps the tab
    // strip on it.
    OnNotify(ID_SHEET_TAB, TCN_SELCHANGING, [this](Notification& notification) {
        PropertyPage* page = ActivePage();
        notification.result = page != nullptr && !page->OnKillActive() ? 1 : 0;
    });
    // Once the switch is allowed, the tab's new selection decides which page is shown.
    OnNotify(ID_SHEET_TAB, TCN_SELCHANGE,
             [this](Notification&) { ShowPage(Item<TabControl>(ID_SHEET_TAB).GetCurSel()); });
    OnCommand(ID_APPLY_NOW, BN_CLICKED, [this] { Apply(); });
    Layout();
}

void PropertySheet::AddPage(PropertyPage& page) {
    page.sheet_ = this;
    pages_.push_back(&page);
    Layout();
}

void PropertySheet::Layout() {
    // Worked size: with no pages the content is 200 by 60, giving a sheet 228 wide and 60+14+28+14
    // = 116 high.
    int width = 4 * kButtonWidth;
    int height = 60;
    for (const PropertyPage* page : pages_) {
        width = std::max(width, page->Template().width);
        height = std::max(height, page->Template().height);
    }
    DialogTemplate& sheet = MutableTemplate();
    sheet.width = width + 4 * kMargin;
    sheet.height = height + kTabHeight + 4 * kMargin + kButtonHeight;
    // Buttons sit kMargin above the bottom; in the 228 by 116 example buttonsY is 95 and the tab
    // is 214 by 81.
    const int buttonsY = sheet.height - kMargin - kButtonHeight;
    for (ControlTemplate& control : sheet.controls) {
        switch (control.id) {
            case ID_SHEET_TAB:
                control.place = {kMargin, kMargin, sheet.width - 2 * kMargin,
                                 buttonsY - 2 * kMargin};
                break;
            case IDOK:
                // Buttons are 54 units apart, 50 wide plus a 4 gap, measured from the right edge:
                // in the 228-wide example OK is at x 59, Cancel at 113 and Apply at 167.
                control.place = {sheet.width - 3 * (kButtonWidth + 4) - kMargin, buttonsY,
                                 kButtonWidth, kButtonHeight};
                break;
            case IDCANCEL:
                control.place = {sheet.width - 2 * (kButtonWidth + 4) - kMargin, buttonsY,
                                 kButtonWidth, kButtonHeight};
                break;
            case ID_APPLY_NOW:
                control.place = {sheet.width - (kButtonWidth + 4) - kMargin, buttonsY, kButtonWidth,
                                 kButtonHeight};
                break;
            default:
                break;
        }
    }
}

PropertyPage* PropertySheet::ActivePage() const {
    // -1, or any index past the end, gives null, which is the state before the sheet opens and
    // after OnDestroy.
    return active_ >= 0 && active_ < PageCount() ? pages_[static_cast<size_t>(active_)] : nullptr;
}

bool PropertySheet::OnInitDialog() {
    auto& tabs = Item<TabControl>(ID_SHEET_TAB);
    for (const PropertyPage* page : pages_) {
        tabs.InsertItem(tabs.GetItemCount(), page->TabCaption());
    }
    // Modified flags are cleared when the sheet opens, so flags set before opening do not carry
    // into this run.
    for (PropertyPage* page : pages_) {
        page->modified_ = false;
    }
    if (!pages_.empty()) {
        // The start page is clamped: startPage 5 with three pages opens page 2, and a negative
        // start opens page 0.
        ShowPage(std::clamp(startPage_, 0, PageCount() - 1));
    }
    return true;
}

void PropertySheet::ShowPage(int index) {
    if (index < 0 || index >= PageCount()) {
        return;
    }
    PropertyPage& page = *pages_[static_cast<size_t>(index)];
    // On first show the page is created as a child and placed 4 right and 20 down from the tab's
    // corner, keeping its own size.
    if (!page.IsCreated()) {
        page.CreateAsChild(*this);
        const Rect tab = Item<TabControl>(ID_SHEET_TAB).GetRect();
        page.Move(Rect{tab.x + 4, tab.y + 20, page.GetRect().width, page.GetRect().height});
    }
    // The old page is hidden only when it differs, so showing the active page again leaves it
    // visible.
    if (PropertyPage* current = ActivePage(); current != nullptr && current != &page) {
        current->Show(SW_HIDE);
    }
    // ShowPage does not ask OnKillActive; callers that can be refused check it first, as
    // SetActivePage and the TCN_SELCHANGING handler do.
    active_ = index;
    Item<TabControl>(ID_SHEET_TAB).SetCurSel(index);
    page.Show(SW_SHOWNA);
    page.OnSetActive();
}

bool PropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= PageCount()) {
        return false;
    }
    // Choosing the page that is already active succeeds without asking it to let go.
    if (index == active_) {
        return true;
    }
    if (PropertyPage* current = ActivePage(); current != nullptr && !current->OnKillActive()) {
        return false;
    }
    ShowPage(index);
    return true;
}

void PropertySheet::PageModified() {
    EnableItem(ID_APPLY_NOW, true);
}

bool PropertySheet::Apply() {
    // The active page validates first. Pages then apply in order, and the first refusal stops the
    // loop and switches to that page, leaving later pages unapplied and all modified flags as they
    // were.
    if (PropertyPage* current = ActivePage(); current != nullptr && !current->OnKillActive()) {
        return false;
    }
    for (int index = 0; index < PageCount(); ++index) {
        PropertyPage& page = *pages_[static_cast<size_t>(index)];
        if (page.WasShown() && !page.OnApply()) {
            if (index != active_) {
                ShowPage(index);
            }
            return false;
        }
    }
    // Flags are cleared and Apply disabled only after every shown page has applied.
    for (PropertyPage* page : pages_) {
        page->modified_ = false;
    }
    EnableItem(ID_APPLY_NOW, false);
    return true;
}

void PropertySheet::OnOK() {
    if (Apply()) {
        EndDialog(IDOK);
    }
}

void PropertySheet::OnCancel() {
    // Cancel takes two passes: every shown page may refuse before any page is reset, so a refusal
    // from page 2 leaves page 0 unreset as well.
    for (PropertyPage* page : pages_) {
        if (page->WasShown() && !page->OnQueryCancel()) {
            return;
        }
    }
    for (PropertyPage* page : pages_) {
        if (page->WasShown()) {
            page->OnReset();
        }
    }
    EndDialog(IDCANCEL);
}

void PropertySheet::OnDestroy() {
    for (PropertyPage* page : pages_) {
        // Pages belong to whoever made them, so only their windows are destroyed; active -1 makes
        // ActivePage null until the next open.
        page->DestroyWindow();
    }
    active_ = -1;
}

void PropertySheet::SelectPage(int index) {
    Select(ID_SHEET_TAB, index);
}

// An action on a control id goes to the active page if that page has the id, otherwise to the
// sheet, so OK, Cancel and Apply reach the sheet unless a page reuses those ids.
Dialog& PropertySheet::ActionTarget(int id) {
    PropertyPage* page = ActivePage();
    if (page != nullptr && page->FindControl(id) != nullptr) {
        return *page;
    }
    return *this;
}

// Only the sheet and the active page count as visible; hidden pages are left out.
std::vector<const Dialog*> PropertySheet::VisibleParts() const {
    std::vector<const Dialog*> parts{this};
    if (const PropertyPage* page = ActivePage()) {
        parts.push_back(page);
    }
    return parts;
}

}  // namespace harbrook::ui
