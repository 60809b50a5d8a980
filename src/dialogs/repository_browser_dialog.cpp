/*
 * Shows a repository as a tree whose items carry an ItemKind as item data. OnInitDialog lists the
 * root, then OpenInitialPath walks the initial path, opening folders on the way. A folder not yet
 * listed holds one placeholder child, which Open swaps for a listing when the folder is expanded.
 * Each listing runs under DefaultRevisionScope, so it uses the browser's revision and the
 * provider's own revision is restored after. OnOK turns the selected folder or file into a
 * BrowseResult, and BrowseRepository wraps the whole run.
 */
#include "dialogs/repository_browser_dialog.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dialogs/busy_dialog.h"
#include "infra/texts.h"
#include "platform/text_case.h"
#include "provider/last_error.h"
#include "resources/repository_browser_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/notifications.h"
#include "ui/tree_view.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// These positions follow the order in which OnInitDialog adds the icons.
constexpr int kFolderImage = 0;
constexpr int kSelectedFolderImage = 1;
constexpr int kFileImage = 2;

// What an item of the tree stands for (its item data).
enum ItemKind : uintptr_t { kFolderItem = 1, kFileItem = 2, kPlaceholderItem = 3 };

// Folders before files, each group by name ignoring case; names equal but for
// case keep a fixed order.
std::vector<const provider::UrlEntryNode*> InDisplayOrder(const provider::UrlEntryTree& entries) {
    std::vector<const provider::UrlEntryNode*> ordered;
    for (const auto& entry : entries) ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(),
              [](const provider::UrlEntryNode* a, const provider::UrlEntryNode* b) {
                  // True exactly when a is the folder, which puts folders first.
                  if (a->isFolder != b->isFolder) return a->isFolder;
                  const std::string foldedA = platform::FoldCase(a->name);
                  const std::string foldedB = platform::FoldCase(b->name);
                  if (foldedA != foldedB) return foldedA < foldedB;
                  // Ties after folding are broken by exact bytes, so names equal but for case,
                  // such as "a" and "A", get one fixed order; std::sort alone keeps no order among
                  // equal elements.
                  return a->name < b->name;
              });
    return ordered;
}

// The provider lists at its default revision: the browser's revision holds
// for one listing, and the provider's own is back whatever the outcome.
class DefaultRevisionScope {
  public:
    DefaultRevisionScope(provider::CSccProvider& provider, const std::string& revision)
        : provider_(provider) {
        // Saves the provider's revision before replacing it; the destructor restores it even when
        // the listing returns early or throws.
        provider_.GetDefaultRevision(saved_);
        provider_.SetDefaultRevision(revision);
    }
    DefaultRevisionScope(const DefaultRevisionScope&) = delete;
    DefaultRevisionScope& operator=(const DefaultRevisionScope&) = delete;
    ~DefaultRevisionScope() { provider_.SetDefaultRevision(saved_); }

  private:
    provider::CSccProvider& provider_;
    std::string saved_;
};

// The child of `parent` named `name`: spelt the same, else ignoring case.
ui::TreeItem ChildNamed(const ui::TreeView& tree, ui::TreeItem parent, std::string_view name) {
    ui::TreeItem folded = 0;
    for (const ui::TreeItem child : tree.Children(parent)) {
        // Placeholders are not real entries and are never matched.
        if (tree.GetItemData(child) == kPlaceholderItem) continue;
        const std::string text = tree.GetItemText(child);
        // An exact match wins even when a case-insensitive one came earlier; 0 means that no child
        // matched.
        if (text == name) return child;
        if (folded == 0 && platform::EqualsIgnoringCase(text, name)) folded = child;
    }
    return folded;
}

}  // namespace

CRepositoryBrowserDialog::CRepositoryBrowserDialog(provider::CSccProvider& provider)
    : ui::Dialog(RepositoryBrowserDialogTemplate()), provider_(&provider) {
    OnNotify(kRepositoryBrowserTree, ui::TVN_ITEMEXPANDING,
             [this](ui::Notification& notification) { OnExpanding(notification); });
}

bool CRepositoryBrowserDialog::OnInitDialog() {
    ui::ImageList images;
    images.Add(kClosedFolderIcon);
    images.Add(kSelectedFolderIcon);
    images.Add(kFileIcon);
    Item<ui::TreeView>(kRepositoryBrowserTree).SetImageList(images);

    // The root listing must succeed. Otherwise the error is shown and the dialog ends as cancelled
    // from inside OnInitDialog, and rootListingFailed tells BrowseRepository why.
    if (!List(ui::TVI_ROOT, rootUrl)) {
        rootListingFailed = true;
        ui::MessageBox(Handle(), provider::LastErrorText(), infra::Tr("Error"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        EndDialog(ui::IDCANCEL);
        return true;
    }
    OpenInitialPath();

    SetText(infra::Tr("Select desired module or project file"));
    SetItemText(ui::IDOK, infra::Tr("Ok"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));
    return true;
}

bool CRepositoryBrowserDialog::List(ui::TreeItem parent, const std::string& url) {
    provider::UrlEntryTree entries;
    {
        const BusyDialog busy(*this);
        // The revision is switched only around the listing and is restored on the false return as
        // well.
        const DefaultRevisionScope atRevision(*provider_, revision);
        if (!provider_->ListURLEntries(url, entries, false)) {
            return false;
        }
    }
    Insert(parent, entries);
    return true;
}

void CRepositoryBrowserDialog::Insert(ui::TreeItem parent, const provider::UrlEntryTree& entries) {
    auto& tree = Item<ui::TreeView>(kRepositoryBrowserTree);
    for (const provider::UrlEntryNode* entry : InDisplayOrder(entries)) {
        if (!entry->isFolder) {
            const ui::TreeItem file = tree.InsertItem(entry->name, kFileImage, kFileImage, parent);
            tree.SetItemData(file, kFileItem);
            continue;
        }
        const ui::TreeItem folder =
            tree.InsertItem(entry->name, kFolderImage, kSelectedFolderImage, parent);
        tree.SetItemData(folder, kFolderItem);
        // A folder with no listed entries, whether unlisted or truly empty, gets a placeholder so
        // it can be expanded; an empty folder shows nothing once opened.
        if (entry->children.empty()) {
            // Listed when first opened.
            const ui::TreeItem placeholder = tree.InsertItem(infra::Tr("fetching folder..."),
                                                             kFolderImage, kFolderImage, folder);
            tree.SetItemData(placeholder, kPlaceholderItem);
        } else {
            // Entries that are already listed are inserted recursively, without placeholders.
            Insert(folder, entry->children);
        }
    }
}

void CRepositoryBrowserDialog::Open(ui::TreeItem folder) {
    auto& tree = Item<ui::TreeView>(kRepositoryBrowserTree);
    const ui::TreeItem first = tree.GetChildItem(folder);
    // Only a folder whose first child is a placeholder is listed, so a second expand, or a file,
    // lists nothing.
    if (first == 0 || tree.GetItemData(first) != kPlaceholderItem) {
        return;
    }
    // Deleted before listing, so a failed listing leaves the folder empty and it is never listed
    // again.
    tree.DeleteItem(first);
    if (!List(folder, rootUrl + "/" + tree.PathOf(folder))) {
        ui::MessageBox(Handle(), provider::LastErrorText(),
                       infra::Tr("Error retrieving folder content"), ui::MB_OK | ui::MB_ICONERROR);
    }
}

void CRepositoryBrowserDialog::OnExpanding(ui::Notification& notification) {
    // Only expanding lists a folder; collapsing keeps its children.
    if (notification.action == ui::TVE_EXPAND) {
        Open(notification.treeItem);
    }
}

void CRepositoryBrowserDialog::OpenInitialPath() {
    std::string path = initialPath;
    // Backslashes count as separators as well.
    std::replace(path.begin(), path.end(), '\\', '/');
    auto& tree = Item<ui::TreeView>(kRepositoryBrowserTree);
    ui::TreeItem level = ui::TVI_ROOT;
    size_t start = 0;
    // The <= lets the part after the last slash be handled. For example, "Proj/trunk/" yields
    // "Proj", "trunk" and an empty part, which is skipped.
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = std::string_view(path).substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) continue;
        const ui::TreeItem item = ChildNamed(tree, level, part);
        // Stops at the first part not found, leaving the last item found selected.
        if (item == 0) return;
        // A folder is listed and expanded before its children are searched for the next part; a
        // file is only selected.
        if (tree.GetItemData(item) == kFolderItem) {
            Open(item);
            tree.Expand(item, ui::TVE_EXPAND);
        }
        tree.SelectItem(item);
        level = item;
    }
}

void CRepositoryBrowserDialog::OnOK() {
    const auto& tree = Item<ui::TreeView>(kRepositoryBrowserTree);
    const ui::TreeItem item = tree.GetSelectedItem();
    // No selection, or a placeholder, gives a kind that the check below refuses.
    const uintptr_t kind = item != 0 ? tree.GetItemData(item) : 0;
    if (kind != kFolderItem && kind != kFileItem) {
        ui::MessageBox(Handle(), infra::Tr("You must select a folder!"), infra::Tr("Error"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (kind == kFolderItem) {
        result.folderPath = tree.PathOf(item);
        // For example, a folder at "a/b" gives the fullPath "/a/b".
        result.fullPath = "/" + result.folderPath;
    } else {
        // A file at the top has the root as its folder: "/c", not "//c".
        const ui::TreeItem parent = tree.GetParentItem(item);
        result.folderPath = parent != 0 ? tree.PathOf(parent) : std::string();
        // A file "c" in folder "a" gives "/a/c".
        result.fullPath = (result.folderPath.empty() ? "" : "/" + result.folderPath) + "/" +
                          tree.GetItemText(item);
    }
    EndDialog(ui::IDOK);
}

std::optional<BrowseResult> BrowseRepository(provider::CSccProvider& provider,
                                             const std::string& rootUrl,
                                             const std::string& initialPath,
                                             const std::string& revision, ui::Hwnd parent,
                                             bool* rootFailed) {
    CRepositoryBrowserDialog dialog(provider);
    dialog.rootUrl = rootUrl;
    dialog.initialPath = initialPath;
    // An empty revision keeps the default "HEAD".
    if (!revision.empty()) dialog.revision = revision;
    const int answer = dialog.DoModal(parent);
    // Written whether or not the root listing failed.
    if (rootFailed != nullptr) {
        *rootFailed = dialog.rootListingFailed;
    }
    if (answer != ui::IDOK) {
        return std::nullopt;
    }
    return dialog.result;
}

}  // namespace harbrook::dialogs
