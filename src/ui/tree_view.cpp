/*
 * Keeps a tree of items in a map from handle to node; each node holds its text, images, data,
 * flags and the ordered handles of its children, and top-level order is kept in a separate vector.
 * Handles come from a counter that only rises, so a deleted handle is not handed out again, and 0
 * stands for none or the top level. Changes made by code send nothing. The User methods act like
 * mouse input: they take the focus and send a refusable notification before the change and another
 * one after it. Slash-joined item texts serve as paths, and lookups of unknown handles answer 0,
 * -1, empty or false.
 */
#include "ui/tree_view.h"

#include <algorithm>

#include "platform/text_case.h"
#include "ui/styles.h"

namespace harbrook::ui {
namespace {

// A shared empty list, so that Children can answer by reference for an unknown item.
const std::vector<TreeItem> kNoItems;

// State image of a check box: 1 unchecked, 2 checked.
uint32_t CheckStateImage(bool checked) {
    return checked ? 0x2000u : 0x1000u;
}

}  // namespace

const TreeView::Node* TreeView::Find(TreeItem item) const {
    const auto found = items_.find(item);
    return found == items_.end() ? nullptr : &found->second;
}

TreeView::Node* TreeView::Find(TreeItem item) {
    const auto found = items_.find(item);
    return found == items_.end() ? nullptr : &found->second;
}

std::vector<TreeItem>& TreeView::SiblingsOf(TreeItem parent) {
    // map::at throws for an unknown parent, so callers check that the parent exists before asking.
    return parent == 0 ? topLevel_ : items_.at(parent).children;
}

TreeItem TreeView::InsertItem(std::string_view text, int image, int selectedImage, TreeItem parent,
                              TreeItem after) {
    // TVI_ROOT and 0 both mean the top level, and 0 is what gets stored as the parent.
    if (parent == TVI_ROOT) {
        parent = 0;
    }
    if (parent != 0 && Find(parent) == nullptr) {
        return 0;
    }
    // The node is stored before it is linked among its siblings; sorted placement reads only the
    // existing siblings' texts.
    const TreeItem item = next_++;
    Node node;
    node.text = text;
    node.image = image;
    node.selectedImage = selectedImage;
    node.parent = parent;
    items_[item] = node;

    std::vector<TreeItem>& siblings = SiblingsOf(parent);
    // The end is the default, and it is also used for TVI_LAST and for an `after` that is not
    // among the siblings; any sibling handle places the new item right after it.
    auto position = siblings.end();
    if (after == TVI_FIRST) {
        position = siblings.begin();
    } else if (after == TVI_SORT) {
        const platform::LessIgnoringCase less;
        // Sorted placement goes before the first sibling whose text sorts after the new one,
        // ignoring case, so the new item follows any equal texts.
        position = std::find_if(siblings.begin(), siblings.end(), [&](TreeItem sibling) {
            return less(text, items_.at(sibling).text);
        });
    } else if (after != TVI_LAST) {
        const auto found = std::find(siblings.begin(), siblings.end(), after);
        if (found != siblings.end()) {
            position = found + 1;
        }
    }
    siblings.insert(position, item);
    return item;
}

void TreeView::Forget(TreeItem item) {
    const Node* node = Find(item);
    if (node == nullptr) {
        return;
    }
    // Walks a copy of the child list, recursing depth first, so that every descendant is erased
    // from the map and a selected descendant clears the selection.
    for (const TreeItem child : std::vector<TreeItem>(node->children)) {
        Forget(child);
    }
    if (selected_ == item) {
        selected_ = 0;
    }
    items_.erase(item);
}

bool TreeView::DeleteItem(TreeItem item) {
    if (item == TVI_ROOT || item == 0) {
        // Deleting the root or 0 empties the whole tree at once.
        items_.clear();
        topLevel_.clear();
        selected_ = 0;
        return true;
    }
    const Node* node = Find(item);
    if (node == nullptr) {
        return false;
    }
    std::vector<TreeItem>& siblings = SiblingsOf(node->parent);
    // The item is first unlinked from its parent's child list, then its whole subtree is erased
    // from the map.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    Forget(item);
    return true;
}

TreeItem TreeView::GetRootItem() const {
    return topLevel_.empty() ? 0 : topLevel_.front();
}

TreeItem TreeView::GetChildItem(TreeItem item) const {
    const std::vector<TreeItem>& children = Children(item);
    return children.empty() ? 0 : children.front();
}

TreeItem TreeView::GetNextSiblingItem(TreeItem item) const {
    const Node* node = Find(item);
    if (node == nullptr) {
        return 0;
    }
    // Found by a linear search of its sibling list; the last sibling answers 0.
    const std::vector<TreeItem>& siblings = node->parent == 0 ? topLevel_ : Children(node->parent);
    const auto found = std::find(siblings.begin(), siblings.end(), item);
    return found == siblings.end() || found + 1 == siblings.end() ? 0 : *(found + 1);
}

TreeItem TreeView::GetParentItem(TreeItem item) const {
    const Node* node = Find(item);
    return node == nullptr ? 0 : node->parent;
}

const std::vector<TreeItem>& TreeView::Children(TreeItem item) const {
    // 0 and TVI_ROOT give the top level; an unknown item gives the empty list.
    if (item == 0 || item == TVI_ROOT) {
        return topLevel_;
    }
    const Node* node = Find(item);
    return node == nullptr ? kNoItems : node->children;
}

std::string TreeView::GetItemText(TreeItem item) const {
    const Node* node = Find(item);
    return node == nullptr ? std::string() : node->text;
}

bool TreeView::SetItemText(TreeItem item, std::string_view text) {
    Node* node = Find(item);
    if (node == nullptr) {
        return false;
    }
    node->text = text;
    return true;
}

int TreeView::GetItemImage(TreeItem item) const {
    const Node* node = Find(item);
    return node == nullptr ? -1 : node->image;
}

int TreeView::GetItemSelectedImage(TreeItem item) const {
    const Node* node = Find(item);
    return node == nullptr ? -1 : node->selectedImage;
}

bool TreeView::SetItemImage(TreeItem item, int image, int selectedImage) {
    Node* node = Find(item);
    if (node == nullptr) {
        return false;
    }
    node->image = image;
    node->selectedImage = selectedImage;
    return true;
}

bool TreeView::SetItemData(TreeItem item, uintptr_t data) {
    Node* node = Find(item);
    if (node == nullptr) {
        return false;
    }
    node->data = data;
    return true;
}

uintptr_t TreeView::GetItemData(TreeItem item) const {
    const Node* node = Find(item);
    return node == nullptr ? 0 : node->data;
}

bool TreeView::ItemHasChildren(TreeItem item) const {
    const Node* node = Find(item);
    // An item counts as having children when it has some or was marked with SetItemHasChildren, so
    // a marked item can be expanded while still empty.
    return node != nullptr && (!node->children.empty() || node->markedWithChildren);
}

bool TreeView::SetItemHasChildren(TreeItem item, bool hasChildren) {
    Node* node = Find(item);
    if (node == nullptr) {
        return false;
    }
    node->markedWithChildren = hasChildren;
    return true;
}

bool TreeView::Expand(TreeItem item, int action) {
    Node* node = Find(item);
    // Expanding fails for an item without children, real or marked; any action other than the
    // three named ones is refused.
    if (node == nullptr || !ItemHasChildren(item)) {
        return false;
    }
    switch (action) {
        case TVE_EXPAND:
            node->expanded = true;
            return true;
        case TVE_COLLAPSE:
            node->expanded = false;
            return true;
        case TVE_TOGGLE:
            node->expanded = !node->expanded;
            return true;
        default:
            return false;
    }
}

bool TreeView::IsExpanded(TreeItem item) const {
    const Node* node = Find(item);
    return node != nullptr && node->expanded;
}

// Shared by SelectItem and UserClick; `cause` goes out as the notification's action, and item 0
// clears the selection.
bool TreeView::ChangeSelection(TreeItem item, int cause) {
    if (item != 0 && Find(item) == nullptr) {
        return false;
    }
    // Selecting the item already selected sends nothing and succeeds.
    if (item == selected_) {
        return true;
    }
    Notification notification;
    notification.treeItem = item;
    notification.oldTreeItem = selected_;
    notification.action = cause;
    // A nonzero answer to TVN_SELCHANGING keeps the old selection and answers false.
    if (NotifyParent(TVN_SELCHANGING, notification) != 0) {
        return false;
    }
    if (item != 0 && Find(item) == nullptr) {
        return false;  // deleted by the handler
    }
    selected_ = item;
    // Every ancestor of the new selection is expanded; for item 0 GetParentItem answers 0, so the
    // loop ends at once.
    for (TreeItem parent = GetParentItem(item); parent != 0; parent = GetParentItem(parent)) {
        Find(parent)->expanded = true;
    }
    NotifyParent(TVN_SELCHANGED, notification);
    return true;
}

bool TreeView::SelectItem(TreeItem item) {
    return ChangeSelection(item, TVC_UNKNOWN);
}

bool TreeView::HasCheckBoxes() const {
    return (Style() & TVS_CHECKBOXES) != 0;
}

bool TreeView::GetCheck(TreeItem item) const {
    const Node* node = Find(item);
    // Reads false whenever the style lacks TVS_CHECKBOXES, even if a node still has checked set.
    return HasCheckBoxes() && node != nullptr && node->checked;
}

bool TreeView::SetCheck(TreeItem item, bool checked) {
    Node* node = Find(item);
    if (node == nullptr || !HasCheckBoxes()) {
        return false;
    }
    node->checked = checked;
    return true;
}

void TreeView::OnStyleChanged(uint32_t oldStyle) {
    // Switching check boxes on or off clears every item's check; other style changes leave the
    // checks as they are.
    if (((oldStyle ^ Style()) & TVS_CHECKBOXES) != 0) {
        for (auto& [item, node] : items_) {
            node.checked = false;
        }
    }
}

// Each slash-separated part picks a child of the current item, an exact match first and a
// case-ignoring one only when no text matches exactly. Empty parts from leading, doubled or
// trailing slashes are skipped, so "Docs//Old/" looks up Docs and then Old under it. An unmatched
// part answers 0, and so does an empty path.
TreeItem TreeView::FindPath(std::string_view path) const {
    TreeItem current = 0;
    size_t start = 0;
    while (start <= path.size()) {
        // find answers npos after the last slash; clamping it to the size makes the last part run
        // to the end.
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) {
            if (slash >= path.size()) {
                break;
            }
            continue;
        }
        const std::vector<TreeItem>& level = Children(current);
        TreeItem match = 0;
        for (const TreeItem item : level) {
            if (items_.at(item).text == part) {
                match = item;
                break;
            }
        }
        if (match == 0) {
            for (const TreeItem item : level) {
                if (platform::EqualsIgnoringCase(items_.at(item).text, part)) {
                    match = item;
                    break;
                }
            }
        }
        if (match == 0) {
            return 0;
        }
        current = match;
    }
    return current;
}

std::string TreeView::PathOf(TreeItem item) const {
    std::string path;
    // Built from the item up through its parents, putting each text in front; an unknown item
    // gives an empty path.
    for (const Node* node = Find(item); node != nullptr; node = Find(node->parent)) {
        path = path.empty() ? node->text : node->text + "/" + path;
    }
    return path;
}

void TreeView::UserExpand(TreeItem item, bool expand) {
    SetFocus();
    // The focus is taken even when nothing changes; an item without children, or already in the
    // wanted state, sends nothing.
    if (!ItemHasChildren(item) || IsExpanded(item) == expand) {
        return;
    }
    Notification notification;
    notification.treeItem = item;
    notification.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
    // A nonzero answer refuses the change; the item is looked up again afterwards because the
    // handler may have deleted it.
    if (NotifyParent(TVN_ITEMEXPANDING, notification) != 0) {
        return;
    }
    if (Node* node = Find(item)) {
        node->expanded = expand;
        NotifyParent(TVN_ITEMEXPANDED, notification);
    }
}

void TreeView::UserClick(TreeItem item) {
    SetFocus();
    // NM_CLICK is sent whether the selection changed, stayed the same or was refused.
    ChangeSelection(item, TVC_BYMOUSE);
    Notification click;
    click.treeItem = item;
    NotifyParent(NM_CLICK, click);
}

bool TreeView::UserTick(TreeItem item, bool checked) {
    SetFocus();
    Node* node = Find(item);
    if (node == nullptr || !HasCheckBoxes()) {
        return false;
    }
    if (node->checked == checked) {
        return true;
    }
    Notification notification;
    notification.treeItem = item;
    // The notification carries the old and new check-box state images, with TVIS_STATEIMAGEMASK as
    // the part that changed.
    notification.oldState = CheckStateImage(node->checked);
    notification.newState = CheckStateImage(checked);
    notification.changed = TVIS_STATEIMAGEMASK;
    if (NotifyParent(TVN_ITEMCHANGING, notification) != 0) {
        // A refusal still answers true; only an unknown item or a tree without check boxes answers
        // false.
        return true;
    }
    // Looked up again because the TVN_ITEMCHANGING handler may have deleted the item, and in that
    // case no TVN_ITEMCHANGED is sent.
    if (Node* still = Find(item)) {
        still->checked = checked;
        NotifyParent(TVN_ITEMCHANGED, notification);
    }
    return true;
}

}  // namespace harbrook::ui
