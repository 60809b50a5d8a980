#pragma once

// CRepositoryBrowserDialog (resource 1015): the repository below a root URL
// as a tree of folders and files, each folder listed when it is first
// opened; the user picks a folder or a file.

#include <optional>
#include <string>

#include "infra/ref_counted.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

// Paths relative to the root URL, "/" between components.
struct BrowseResult {
    // The chosen folder, or the folder holding the chosen file; no leading
    // "/", empty for the root itself.
    std::string folderPath;
    // The chosen folder or file with a leading "/".
    std::string fullPath;

    bool operator==(const BrowseResult&) const = default;
};

class CRepositoryBrowserDialog final : public ui::Dialog {
  public:
    // Holds a reference to `provider` for its lifetime.
    explicit CRepositoryBrowserDialog(provider::CSccProvider& provider);

    // Set before DoModal. The initial path may use "\\" and any letter case;
    // the folders on the way to it are opened and the last one found is
    // selected.
    std::string rootUrl;
    std::string initialPath;
    std::string revision = "HEAD";

    // After OK: the user's choice.
    BrowseResult result;
    // After the dialog: the root could not be listed (the error was shown
    // and the dialog ended as cancelled).
    bool rootListingFailed = false;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    // Lists `url` under `parent` (TVI_ROOT for the root). False with the
    // provider's error text set when the listing failed.
    bool List(ui::TreeItem parent, const std::string& url);
    void Insert(ui::TreeItem parent, const provider::UrlEntryTree& entries);
    // Lists a folder not listed yet: a failure is shown and leaves it empty.
    void Open(ui::TreeItem folder);
    void OpenInitialPath();
    void OnExpanding(ui::Notification& notification);

    infra::RefPtr<provider::CSccProvider> provider_;
};

// Runs the browser modally over `parent`: the choice, nothing after a cancel
// or when the root cannot be listed (then `rootFailed`, when given, is set
// and the last error text says why).
std::optional<BrowseResult> BrowseRepository(provider::CSccProvider& provider,
                                             const std::string& rootUrl,
                                             const std::string& initialPath,
                                             const std::string& revision, ui::Hwnd parent,
                                             bool* rootFailed = nullptr);

}  // namespace harbrook::dialogs
