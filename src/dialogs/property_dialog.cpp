/*
 * Edits one property of a path. Setup must be called before the dialog runs, because OnInitDialog
 * reads name_ and calls provider_. With a name, the dialog loads the current value and locks the
 * name; without one, the user gives a name. The value comes from the value text or, with "From
 * file" ticked, from the file, read again at OK. OnOK sets the property and then commits the path,
 * ending the dialog only when both succeed.
 */
#include "dialogs/property_dialog.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "dialogs/busy_dialog.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "resources/property_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/command_ids.h"
#include "ui/desktop.h"
#include "ui/edit.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// Offered as choices in the name list.
constexpr const char* kWellKnownNames[] = {"svn:executable", "svn:mime-type", "svn:ignore",
                                           "svn:keywords",   "svn:eol-style", "svn:externals"};

// The whole file, zero bytes and all; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // Copies the whole stream. An empty file yields an empty value, which OnOK accepts from a file
    // even though it refuses an empty typed value.
    bytes << in.rdbuf();
    // Only a read error counts as failure here.
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace

CPropertyDialog::CPropertyDialog() : ui::Dialog(PropertyDialogTemplate()) {
    OnCommand(kPropertyFromFile, ui::BN_CLICKED, [this] { OnFromFileToggled(); });
    OnCommand(kPropertyFileBrowse, ui::BN_CLICKED, [this] { OnBrowseFile(); });
}

bool CPropertyDialog::Setup(provider::CSccProvider* provider, const std::string& path,
                            const std::string& name) {
    // Refused before anything is stored, so EditProperty does not run the dialog.
    if (provider == nullptr || path.empty()) {
        return false;
    }
    provider_ = infra::RefPtr<provider::CSccProvider>(provider);
    path_ = path;
    name_ = name;
    return true;
}

bool CPropertyDialog::OnInitDialog() {
    auto& names = Item<ui::ComboBox>(kPropertyName);
    for (const char* known : kWellKnownNames) {
        names.AddString(known);
    }
    if (!name_.empty()) {
        SetText(infra::Tr("Edit property"));
        names.SetText(name_);
        // An existing property keeps its name; only its value can change.
        EnableItem(kPropertyName, false);
        std::string value;
        // When the property cannot be read, the value text stays empty.
        if (provider_->GetProperty(path_, name_, "", "", false, value)) {
            SetItemText(kPropertyValue, value);
        }
    } else {
        SetText(infra::Tr("Add property"));
    }
    // Both start disabled; OnFromFileToggled enables them when the box is ticked.
    EnableItem(kPropertyFilePath, false);
    EnableItem(kPropertyFileBrowse, false);

    SetItemText(kPropertyNameLabel, infra::Tr("Property name:"));
    SetItemText(kPropertyValueGroup, infra::Tr("Property value:"));
    SetItemText(kPropertyFromFile, infra::Tr("From file"));
    SetItemText(kPropertyPathLabel, infra::Tr("Path to file:"));
    SetItemText(kPropertyValueLabel, infra::Tr("Value:"));
    SetItemText(ui::IDOK, infra::Tr("OK"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));
    return true;
}

void CPropertyDialog::OnFromFileToggled() {
    const bool fromFile = IsDlgButtonChecked(kPropertyFromFile) == ui::BST_CHECKED;
    EnableItem(kPropertyFilePath, fromFile);
    EnableItem(kPropertyFileBrowse, fromFile);
    // The typed value turns read-only while a file supplies it, since OnOK ignores the typed text
    // then.
    Item<ui::Edit>(kPropertyValue).SetReadOnly(fromFile);
}

void CPropertyDialog::OnBrowseFile() {
    ui::FilePickRequest request;
    request.owner = Handle();
    request.filter = infra::Tr("Any file (*.*)|*.*||");
    request.defaultExtension = "*.*";
    request.initialPath = GetItemText(kPropertyFilePath);
    const auto chosen = ui::PickOpenFile(request);
    if (!chosen) {
        return;
    }
    SetItemText(kPropertyFilePath, *chosen);
    // What OK will set, for the user to see.
    SetItemText(kPropertyValue, ReadWholeFile(*chosen).value_or(std::string()));
}

void CPropertyDialog::OnOK() {
    const std::string name = GetItemText(kPropertyName);
    if (name.empty()) {
        ShowBox(infra::Tr("Property name can't be empty!"), infra::Tr("Warning"),
                ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    std::string value;
    if (IsDlgButtonChecked(kPropertyFromFile) == ui::BST_CHECKED) {
        // The file as it is now, whatever "..." showed earlier.
        const std::string file = GetItemText(kPropertyFilePath);
        const auto bytes = ReadWholeFile(file);
        // An empty path is refused even if a stream could be opened.
        if (file.empty() || !bytes) {
            ShowBox(infra::Tr("Cannot read the file:\n") + file, infra::Tr("Error"),
                    ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
        value = *bytes;
    } else {
        value = GetItemText(kPropertyValue);
        if (value.empty()) {
            ShowBox(infra::Tr("Error! Property value can't be empty!"), infra::Tr("Error"),
                    ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
    }

    bool set = false;
    bool committed = false;
    {
        // The busy dialog covers both provider calls and is gone before any message box appears.
        const BusyDialog busy(*this);
        set = provider_->SetProperty(path_, name, value, false);
        committed = set && provider_->CommitPaths({path_}, "Add property", false, false);
    }
    if (!committed) {
        // A refused value is never committed; a failed commit leaves the
        // change in the working copy for the next try.
        ShowBox(provider::LastErrorText(), infra::Tr("Error"), ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    EndDialog(ui::IDOK);
}

int CPropertyDialog::ShowBox(const std::string& text, const std::string& caption, uint32_t style) {
    return ui::MessageBox(Handle(), text, caption, style);
}

bool EditProperty(provider::CSccProvider& provider, const std::string& path,
                  const std::string& name, ui::Hwnd parent) {
    CPropertyDialog dialog;
    if (!dialog.Setup(&provider, path, name)) {
        return false;
    }
    // False both when Setup refuses and when the user cancels.
    return dialog.DoModal(parent) == ui::IDOK;
}

}  // namespace harbrook::dialogs
