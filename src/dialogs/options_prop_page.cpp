/*
 * Shows and stores the options page. kSwitches ties each check box to a setting, and OnInitDialog
 * fills the captions, boxes, delay and both lists from the provider, using the table's texts for
 * absent settings. OnApply writes each box as "1" or "0", the delay converted from seconds to
 * milliseconds, and each list's selection. CheckDelay guards both leaving the page and applying,
 * but only while the show-progress box is ticked. filling_ is raised for the span of OnInitDialog,
 * so Changed does not mark the page modified while code fills the controls.
 */
#include "dialogs/options_prop_page.h"

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "dialogs/language_entries.h"
#include "infra/setting_names.h"
#include "infra/texts.h"
#include "resources/options_prop_page_template.h"
#include "ui/combo_box.h"
#include "ui/message_box.h"
#include "ui/notifications.h"
#include "ui/styles.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;
namespace settings = infra::settings;

namespace {

// Each box, the setting it writes and what it shows when the setting is absent.
struct Switch {
    // Control id of the check box, and also the command id its click handler is registered under.
    int id;
    // Only its name is used, both for reading and for writing.
    const infra::Setting& setting;
    // After reading, the text is compared with "1": "1" ticks the box and any other text leaves it
    // unticked.
    const char* shownWhenAbsent;
};
// The constructor walks this table to register click handlers, OnInitDialog walks it to tick
// boxes, and OnApply walks it to write them. Each entry is therefore read, shown and written with
// no further code; only its caption is set separately in OnInitDialog.
const Switch kSwitches[] = {
    {kOptionsShowProgress, settings::kProgressShow, "1"},
    {kOptionsAutoOnline, settings::kAutoOnline, "1"},
    {kOptionsRenameMonitor, settings::kRenameMonitor, "0"},
    {kOptionsRemoveMonitor, settings::kRemoveMonitor, "0"},
    {kOptionsNetNet, settings::kNetNet, "0"},
    {kOptionsNoAuthCache, settings::kNotUseAuthCache, "0"},
    {kOptionsNoGraph, settings::kNotShowGraph, "0"},
    {kOptionsCheckExternals, settings::kCheckExtRev, "0"},
    {kOptionsCheckoutReadOnly, settings::kCheckoutReadOnly, "1"},
    {kOptionsServerStatus, settings::kServerStatus, "0"},
    {kOptionsCheckoutLocked, settings::kCheckoutLocked, "1"},
    {kOptionsConsiderLock, settings::kConsiderLock, "1"},
    {kOptionsConsiderMod, settings::kConsiderMod, "1"},
    {kOptionsConsiderIde, settings::kConsiderIde, "1"},
    {kOptionsFakeStatus, settings::kFakeStatus, "0"},
    {kOptionsLaunchConflict, settings::kLaunchConflict, "1"},
    {kOptionsReservedCheckout, settings::kReservedCheckout, "0"},
    {kOptionsReservedBinary, settings::kReservedBinary, "1"},
    {kOptionsSetNeedsLock, settings::kSetNeedsLock, "0"},
    {kOptionsUpdateCheckout, settings::kUpdateCheckout, "0"},
    {kOptionsUpdateBinaryCheckout, settings::kUpdateBinaryCheckout, "1"},
};

// Milliseconds, as stored, so it is shown as 1 second.
constexpr char kDelayShownWhenAbsent[] = "1000";
// The stored position of the commit-message list; "1" selects "when empty".
constexpr char kAskMessageShownWhenAbsent[] = "1";
constexpr char kLanguageShownWhenAbsent[] = "en_US";

// A whole number of seconds whose milliseconds fit the stored number;
// blanks around it are allowed, a sign is not.
std::optional<int64_t> DelaySeconds(const std::string& text) {
    // Only spaces are trimmed, so a tab or other blank fails the digit or end checks below. An
    // empty or all-space text gives nothing.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const size_t last = text.find_last_not_of(' ');
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a leading minus for a signed type, so the first character must be a
    // digit; "+5" and "-5" are refused here.
    if (*begin < '0' || *begin > '9') {
        return std::nullopt;
    }
    int64_t seconds = 0;
    // Inner spaces stop the parse early: for " 12 3 " the parse ends after "12", before end, so
    // the text is refused.
    const auto [stop, error] = std::from_chars(begin, end, seconds);
    // An int64_t overflow reports an error. The upper bound keeps the milliseconds within 32 bits:
    // 2147483 becomes 2147483000 ms, below 2147483647, while 2147484 is refused.
    if (error != std::errc() || stop != end || seconds > kMaxProgressDelaySeconds) {
        return std::nullopt;
    }
    return seconds;
}

// The stored milliseconds as whole seconds; what is no number shows as 0.
int64_t ShownSeconds(const std::string& stored) {
    int64_t milliseconds = 0;
    // The result is ignored. On a failed parse, milliseconds stays 0, and a number followed by
    // other text is read up to that text, so "2500ms" shows as 2.
    std::from_chars(stored.data(), stored.data() + stored.size(), milliseconds);
    // Integer division drops the fraction: a stored 1500 shows as 1, and applying then stores
    // 1000.
    return milliseconds / 1000;
}

}  // namespace

// Delegates to the other constructor with the folder that infra::CatalogueFolder returns.
CCvs2PropPage::CCvs2PropPage(provider::CSccProvider& provider)
    : CCvs2PropPage(provider, infra::CatalogueFolder()) {}

CCvs2PropPage::CCvs2PropPage(provider::CSccProvider& provider, std::string localeFolder)
    : ui::PropertyPage(resources::OptionsPropPageTemplate()),
      provider_(&provider),
      localeFolder_(std::move(localeFolder)) {
    // These handlers only forward to Changed, so a click marks the page modified unless
    // OnInitDialog is running.
    for (const Switch& box : kSwitches) {
        // The show-progress box is skipped here because it gets its own handler below, which also
        // enables or disables the delay text.
        if (box.id != kOptionsShowProgress) {
            OnCommand(box.id, ui::BN_CLICKED, [this] { Changed(); });
        }
    }
    OnCommand(kOptionsShowProgress, ui::BN_CLICKED, [this] {
        UpdateDelayState();
        Changed();
    });
    // Typing in the delay text marks the page modified; the value itself is checked only when
    // leaving the page or applying.
    OnCommand(kOptionsProgressDelay, ui::EN_CHANGE, [this] { Changed(); });
    for (const int list : {kOptionsAskMessage, kOptionsLanguage}) {
        OnCommand(list, ui::CBN_SELCHANGE, [this] { Changed(); });
    }
}

bool CCvs2PropPage::OnInitDialog() {
    // Raised before any control is filled and lowered only at the end, so changes made by code
    // here never reach SetModified.
    filling_ = true;
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {kOptionsMiscGroup, infra::Tr("Misc")},
             {kOptionsShowProgress, infra::Tr("Show progress dialog for operation longer than")},
             {kOptionsSecondsLabel, infra::Tr("seconds")},
             {kOptionsAutoOnline, infra::Tr("Enable online/offline background check procedure")},
             {kOptionsRenameMonitor, infra::Tr("Enable file rename monitoring")},
             {kOptionsRemoveMonitor, infra::Tr("Enable file remove monitoring")},
             {kOptionsNetNet,
              infra::Tr("Use \"_svn\" sandboxes for compatibility with VS .NET WEB projects")},
             {kOptionsNoAuthCache, infra::Tr("Don't use cached authentication, always request it")},
             {kOptionsNoGraph, infra::Tr("Don't show repository graph in the History dialog")},
             {kOptionsCheckExternals, infra::Tr("Check revisions for svn:externals")},
             {kOptionsAskMessageLabel,
              infra::Tr("When should commit messages be explicitly requested:")},
             {kOptionsLanguageLabel, infra::Tr("Language:")},
             {kOptionsStatusGroup, infra::Tr("File status definition")},
             {kOptionsCheckoutReadOnly,
              infra::Tr("Checkout files readonly (requires usage of Ostrand when other clients "
                        "are used)")},
             {kOptionsServerStatus,
              infra::Tr("Always check server for file status (enhanced status information)")},
             {kOptionsCheckoutLocked,
              infra::Tr("When file is locked on checkout, mark it also as locally checked out")},
             {kOptionsConsiderLabel, infra::Tr("Consider that files are checked out when :")},
             {kOptionsConsiderLock, infra::Tr("svn lock is in effect for file")},
             {kOptionsConsiderMod, infra::Tr("file is modified (may be externaly)")},
             {kOptionsConsiderIde, infra::Tr("file is locally marked as checked out by IDE")},
             {kOptionsFakeStatus,
              infra::Tr("Use workaround for \"Advanced Get...\" dialog in VS 2005 (see help for "
                        "details)")},
             {kOptionsConflictsGroup, infra::Tr("Conflicts")},
             {kOptionsLaunchConflict,
              infra::Tr("Launch conflict editor right after file update if conflict occurs (get "
                        "rid of conflict markers)")},
             {kOptionsConcurrentGroup, infra::Tr("Concurrent edit")},
             {kOptionsReservedCheckout,
              infra::Tr("Reserved checkout mode (explicitly restrict checkout of edited file)")},
             {kOptionsReservedBinary,
              infra::Tr("Use reserved checkout mode for binary files (cannot be mergable)")},
             {kOptionsSetNeedsLock, infra::Tr("Set svn:need-lock attribute for newly added files")},
             {kOptionsCompatibilityGroup, infra::Tr("Compatibility")},
             {kOptionsUpdateCheckout,
              infra::Tr("Update files before checkout (incompatible with offline mode)")},
             {kOptionsUpdateBinaryCheckout,
              infra::Tr("Update binary files (cannot be mergable) before checkout")},
         }) {
        // Every caption passes through infra::Tr, so the page shows the translated texts.
        SetItemText(id, text);
    }

    // value starts as the shown-when-absent text and GetSetting reads into it, so the table's text
    // stands for a setting the provider lacks.
    const auto read = [this](const infra::Setting& setting, const char* shownWhenAbsent) {
        std::string value = shownWhenAbsent;
        provider_->GetSetting(std::string(setting.name), value);
        return value;
    };
    for (const Switch& box : kSwitches) {
        CheckDlgButton(box.id, read(box.setting, box.shownWhenAbsent) == "1" ? ui::BST_CHECKED
                                                                             : ui::BST_UNCHECKED);
    }
    SetItemText(
        kOptionsProgressDelay,
        std::to_string(ShownSeconds(read(settings::kProgressShowDelay, kDelayShownWhenAbsent))));
    // Runs after the boxes are ticked, because it reads the show-progress box to decide whether
    // the delay text is enabled.
    UpdateDelayState();

    auto& askMessage = Item<ui::ComboBox>(kOptionsAskMessage);
    // Added in this order so that each position equals the stored number (0 never, 1 when empty, 2
    // always); OnApply writes the position back.
    for (const char* entry : {infra::Tr("never"), infra::Tr("when empty"), infra::Tr("always")}) {
        askMessage.AddString(entry);
    }
    const std::string ask = read(settings::kAskMessage, kAskMessageShownWhenAbsent);
    // A number outside the list selects nothing.
    askMessage.SetCurSel(ask == "0" ? 0 : ask == "1" ? 1 : ask == "2" ? 2 : -1);

    auto& languages = Item<ui::ComboBox>(kOptionsLanguage);
    // Kept in languages_ so OnApply can map the selected position back to the entry's text. The
    // list is filled anew each time the dialog is initialised.
    languages_ = LanguageEntries(localeFolder_);
    for (const std::string& entry : languages_) {
        languages.AddString(entry);
    }
    // The stored language, or en_US when absent, decides which position is shown.
    languages.SetCurSel(
        FindLanguageEntry(languages_, read(settings::kLanguage, kLanguageShownWhenAbsent)));
    filling_ = false;
    return true;
}

bool CCvs2PropPage::OnKillActive() {
    // Returns CheckDelay's answer, so a delay that cannot be stored, with the box ticked, keeps
    // the user on the page after the message.
    return CheckDelay();
}

bool CCvs2PropPage::OnApply() {
    // Checked again here because Apply can be pressed without leaving the page; on false, nothing
    // is written.
    if (!CheckDelay()) {
        return false;
    }
    const auto write = [this](const infra::Setting& setting, const std::string& value) {
        provider_->SetSetting(std::string(setting.name), value);
    };
    for (const Switch& box : kSwitches) {
        // Every box is written, even when unchanged, as "1" or "0".
        write(box.setting, IsDlgButtonChecked(box.id) == ui::BST_CHECKED ? "1" : "0");
    }
    // Unticked, the delay is not used: a text that cannot be stored leaves
    // the stored value as it is.
    if (const auto seconds = DelaySeconds(GetItemText(kOptionsProgressDelay))) {
        // Seconds become milliseconds: 5 is stored as "5000". The bound in DelaySeconds keeps the
        // product within 32 bits.
        write(settings::kProgressShowDelay, std::to_string(*seconds * 1000));
    }
    // A list with nothing selected leaves its setting as it is.
    if (const int ask = Item<ui::ComboBox>(kOptionsAskMessage).GetCurSel(); ask >= 0) {
        // Positions 0 to 2 are written as the stored number; for example, "always" stores "2".
        write(settings::kAskMessage, std::to_string(ask));
    }
    if (const int language = Item<ui::ComboBox>(kOptionsLanguage).GetCurSel(); language >= 0) {
        // The list was filled only from languages_, so a non-negative position indexes it within
        // range.
        write(settings::kLanguage, languages_[static_cast<size_t>(language)]);
    }
    return true;
}

bool CCvs2PropPage::CheckDelay() {
    // Passes when the box is unticked, whatever the text holds, since the delay is then unused;
    // "abc" with the box unticked is accepted and not written.
    if (IsDlgButtonChecked(kOptionsShowProgress) != ui::BST_CHECKED ||
        DelaySeconds(GetItemText(kOptionsProgressDelay))) {
        return true;
    }
    // The bound in the message equals kMaxProgressDelaySeconds.
    ui::MessageBox(Handle(), infra::Tr("Please enter a whole number of seconds from 0 to 2147483."),
                   infra::Tr("SVN options"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return false;
}

void CCvs2PropPage::UpdateDelayState() {
    EnableItem(kOptionsProgressDelay, IsDlgButtonChecked(kOptionsShowProgress) == ui::BST_CHECKED);
}

void CCvs2PropPage::Changed() {
    if (!filling_) {
        SetModified();
    }
}

}  // namespace harbrook::dialogs
