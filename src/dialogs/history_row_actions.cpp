#include "dialogs/history_row_actions.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "harbrook/scc.h"
#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "tools/version_files.h"
#include "ui/command_ids.h"
#include "ui/desktop.h"
#include "ui/message_box.h"

namespace harbrook::dialogs::history {

namespace {

constexpr char kMimeType[] = "svn:mime-type";
constexpr char kUnassigned[] = "_unassigned_";

void ShowError(ui::Hwnd parent, const std::string& text) {
    ui::MessageBox(parent, text, infra::Tr("Error"), ui::MB_OK | ui::MB_ICONERROR);
}

std::string Setting(provider::CSccProvider& provider, const infra::Setting& setting) {
    std::string value(setting.fallback);
    provider.GetSetting(std::string(setting.name), value);
    return value;
}

// A folder of version files for the view tool. A tool the call waited for
// is done with them; one that runs on may still be reading, so they stay.
class ViewFolder {
  public:
    explicit ViewFolder(provider::CSccProvider& provider)
        : folder_(tools::MakeVersionFolder()),
          keep_(Setting(provider, infra::settings::kNonModalViewCompare) != "0") {}
    ViewFolder(const ViewFolder&) = delete;
    ViewFolder& operator=(const ViewFolder&) = delete;
    ~ViewFolder() {
        if (folder_ && !keep_) {
            folder_->Delete();
        }
    }

    bool Made() const { return folder_.has_value(); }
    std::string FileFor(const std::string& revision, const std::string& recordPath) const {
        return tools::VersionFilePath(*folder_, revision, infra::PathParts(recordPath).Name())
            .Full();
    }

  private:
    std::optional<infra::PathParts> folder_;
    bool keep_;
};

// The view tool the user chose; the built-in one when nothing is stored.
int32_t ViewTool(provider::CSccProvider& provider) {
    return static_cast<int32_t>(
        std::strtol(Setting(provider, infra::settings::kViewTool).c_str(), nullptr, 10));
}

void View(provider::CSccProvider& provider, const std::string& file, ui::Hwnd parent) {
    if (!provider.ViewFile(file, ViewTool(provider))) {
        ShowError(parent, provider::LastErrorText());
    }
}

}  // namespace

void ViewRevision(provider::CSccProvider& provider, const std::string& recordPath,
                  const std::string& revision, ui::Hwnd parent) {
    const ui::WaitCursor wait;
    const ViewFolder folder(provider);
    if (!folder.Made()) {
        ShowError(parent, infra::Tr("Cannot create a temporary folder"));
        return;
    }
    const std::string target = folder.FileFor(revision, recordPath);
    if (!provider.GetFileVersion(recordPath, revision, target)) {
        ShowError(parent, provider::LastErrorText());
        return;
    }
    View(provider, target, parent);
}

void AnnotateRevision(provider::CSccProvider& provider, const std::string& recordPath,
                      const std::string& revision, ui::Hwnd parent) {
    const ui::WaitCursor wait;
    std::string text;
    if (!provider.Annotate(recordPath, "0", revision, text)) {
        ShowError(parent, provider::LastErrorText());
        return;
    }
    const ViewFolder folder(provider);
    if (!folder.Made()) {
        ShowError(parent, infra::Tr("Cannot create a temporary folder"));
        return;
    }
    // Blame reads "\r\n" and "\r" as line ends too, and the annotation ends
    // every line with "\n", this system's line end: the text is written as it
    // is, with no carriage return added.
    const std::string target = folder.FileFor(revision, recordPath);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        ShowError(parent, infra::Tr("Cannot write the file:\n") + target);
        return;
    }
    View(provider, target, parent);
}

bool OverwriteWithRevision(provider::CSccProvider& provider, const std::string& file,
                           const std::string& revision, ui::Hwnd parent) {
    if (ui::MessageBox(parent,
                       infra::Tr("Your existing file content will be overwritten.\nAre you sure?"),
                       infra::Tr("Question"), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) {
        return false;
    }
    int32_t status = 0;
    if (!provider.GetFileStatus(file, status) || (status & SCC_STATUS_OUTBYUSER) == 0) {
        if (ui::MessageBox(parent, infra::Tr("File not checked out to you. Checkout it?"),
                           infra::Tr("Question"),
                           ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) {
            return false;
        }
        if (!provider.CheckoutFiles({file}, "")) {
            ShowError(parent, provider::LastErrorText());
            return false;
        }
    }
    // The file's own history leads to its content at the revision, whatever
    // it was called then; the version is written beside it and renamed over,
    // so a failure leaves the file as it was.
    const ui::WaitCursor wait;
    if (!provider.GetFileVersion(file, revision, file)) {
        ShowError(parent, provider::LastErrorText());
        return false;
    }
    return true;
}

void ChangeFileType(provider::CSccProvider& provider, const std::string& file,
                    const std::string& type, ui::Hwnd parent) {
    bool changed = false;
    {
        const ui::WaitCursor wait;
        changed = type == kUnassigned ? provider.DeleteProperty(file, kMimeType, false)
                                      : provider.SetProperty(file, kMimeType, type, false);
    }
    if (!changed) {
        // Committing now would send whatever else is pending on the file.
        ShowError(parent, infra::Tr("Can not change file type\n\n") + provider::LastErrorText());
        return;
    }
    bool committed = false;
    {
        const ui::WaitCursor wait;
        committed = provider.CommitPaths({file}, "Commit property", false, false);
    }
    if (!committed) {
        ShowError(parent, provider::LastErrorText());
    }
}

void SolveConflict(provider::CSccProvider& provider, const std::string& file, ui::Hwnd parent) {
    int32_t status = 0;
    if (!provider.GetFileStatus(file, status)) {
        ShowError(parent, provider::LastErrorText());
        return;
    }
    if ((status & SCC_STATUS_MERGED) == 0) {
        ui::MessageBox(parent, infra::Tr("File does not have any conflicts."),
                       infra::Tr("Information"), ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    if (!provider.ResolveConflict(file, true)) {
        ShowError(parent, provider::LastErrorText());
    }
}

}  // namespace harbrook::dialogs::history
