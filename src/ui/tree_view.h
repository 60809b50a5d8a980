#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"
#include "ui/image_list.h"

namespace harbrook::ui {

// A tree view: items with text, images, item data and children, an image
// list, a selected item, expanded items and, with TVS_CHECKBOXES, check boxes.
//
// As with the toolkit, selecting an item (by code or by the user) tells the
// parent TVN_SELCHANGING (refusable) and TVN_SELCHANGED; Expand by code tells
// nobody, a user's expanding tells TVN_ITEMEXPANDING (refusable) and
// TVN_ITEMEXPANDED; a user's tick tells TVN_ITEMCHANGING (refusable) and
// TVN_ITEMCHANGED. Deleting items notifies nobody.
class TreeView : public Control {
  public:
    TreeView() : Control(ControlKind::TreeView) {}

    // parent TVI_ROOT (or 0) for the top level; after TVI_FIRST, TVI_LAST,
    // TVI_SORT or a sibling. Answers 0 when the parent is unknown.
    TreeItem InsertItem(std::string_view text, int image = 0, int selectedImage = 0,
                        TreeItem parent = TVI_ROOT, TreeItem after = TVI_LAST);
    // Deletes the item with everything below it; TVI_ROOT deletes all.
    bool DeleteItem(TreeItem item);
    void DeleteAllItems() { DeleteItem(TVI_ROOT); }
    int GetCount() const { return static_cast<int>(items_.size()); }
    bool Exists(TreeItem item) const { return items_.count(item) != 0; }

    TreeItem GetRootItem() const;
    TreeItem GetChildItem(TreeItem item) const;
    TreeItem GetNextSiblingItem(TreeItem item) const;
    TreeItem GetParentItem(TreeItem item) const;
    const std::vector<TreeItem>& Children(TreeItem item) const;

    std::string GetItemText(TreeItem item) const;
    bool SetItemText(TreeItem item, std::string_view text);
    int GetItemImage(TreeItem item) const;
    int GetItemSelectedImage(TreeItem item) const;
    bool SetItemImage(TreeItem item, int image, int selectedImage);
    bool SetItemData(TreeItem item, uintptr_t data);
    uintptr_t GetItemData(TreeItem item) const;
    // Whether the item shows a button: it has children, or was marked so.
    bool ItemHasChildren(TreeItem item) const;
    bool SetItemHasChildren(TreeItem item, bool hasChildren);

    // TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE, without notifications.
    bool Expand(TreeItem item, int action);
    bool IsExpanded(TreeItem item) const;

    TreeItem GetSelectedItem() const { return selected_; }
    // False when the parent refused; the item's parents are opened.
    bool SelectItem(TreeItem item);

    // Check boxes exist only with TVS_CHECKBOXES; taking the style away
    // drops them, giving it back makes every item unchecked.
    bool GetCheck(TreeItem item) const;
    bool SetCheck(TreeItem item, bool checked);

    void SetImageList(const ImageList& images) { images_ = images; }
    const ImageList& GetImageList() const { return images_; }

    // The item reached by the texts of `path` separated by "/", from the top
    // level down: each part matches exactly or, failing that, ignoring case.
    TreeItem FindPath(std::string_view path) const;
    // The texts from the top level down to the item, joined by "/".
    std::string PathOf(TreeItem item) const;

    // The user clicked the item's button to open (expand true) or close it.
    // Nothing happens without a button or when it is already so.
    void UserExpand(TreeItem item, bool expand);
    // The user clicked the item: selection as SelectItem, then NM_CLICK.
    void UserClick(TreeItem item);
    // The user clicked the item's check box so that it becomes `checked`.
    // False without check boxes.
    bool UserTick(TreeItem item, bool checked);

  protected:
    void OnStyleChanged(uint32_t oldStyle) override;

  private:
    struct Node {
        std::string text;
        int image = 0;
        int selectedImage = 0;
        TreeItem parent = 0;
        std::vector<TreeItem> children;
        uintptr_t data = 0;
        bool expanded = false;
        bool markedWithChildren = false;
        bool checked = false;
    };
    const Node* Find(TreeItem item) const;
    Node* Find(TreeItem item);
    std::vector<TreeItem>& SiblingsOf(TreeItem parent);
    void Forget(TreeItem item);
    bool HasCheckBoxes() const;
    bool ChangeSelection(TreeItem item, int cause);

    std::map<TreeItem, Node> items_;
    std::vector<TreeItem> topLevel_;
    TreeItem next_ = 1;
    TreeItem selected_ = 0;
    ImageList images_;
};

}  // namespace harbrook::ui
