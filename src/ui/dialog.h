#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/control.h"
#include "ui/dialog_template.h"
#include "ui/notifications.h"
#include "ui/window.h"

namespace harbrook::ui {

// A dialog as a model: its template, its controls and their state, and the
// handlers of its logic. Nothing here draws; the process's host (ui/host.h)
// shows it: a modal dialog is handed to the host until it ends, a modeless
// one is announced to the host when it is shown or hidden.
//
// Handlers are registered by control id and notification code (the message
// map): OnCommand for WM_COMMAND codes (BN_CLICKED, EN_CHANGE, CBN_SELCHANGE,
// ...), OnNotify for WM_NOTIFY codes (LVN_ITEMCHANGED, TVN_ITEMEXPANDING,
// EN_LINK, ...), OnMessage for other messages (WM_USER + n, WM_TIMER). A
// click on IDOK or IDCANCEL without a handler of its own runs OnOK / OnCancel.
//
// User actions (Click, Type, Select, Tick, ...) do what a user's input does:
// they refuse what no user could do (UserActionError), fire exactly the
// notifications the toolkit would, in its order, and then let the thread's
// queued messages run as the toolkit's loop would.
class Dialog : public Window {
  public:
    explicit Dialog(DialogTemplate dialogTemplate);
    ~Dialog() override;

    const DialogTemplate& Template() const { return template_; }
    int ResourceId() const { return template_.resourceId; }

    // Creates the dialog owned by `owner` (disabled meanwhile), runs
    // OnInitDialog, lets the messages posted so far run and, unless it has
    // ended by then, shows it and hands it to the host until it ends. The
    // owner is enabled and focused again and the dialog destroyed before this
    // answers the EndDialog result (-1 when it was already created).
    int DoModal(Hwnd owner = 0);
    bool IsModal() const { return modal_; }

    // Modeless: created hidden (unless the template is WS_VISIBLE), then
    // Show(SW_SHOW) / Show(SW_SHOWNOACTIVATE) / Show(SW_HIDE).
    bool Create(Hwnd owner = 0);
    void DestroyWindow();

    // Ends a modal dialog with `result`; hides a modeless one.
    void EndDialog(int result);
    bool HasEnded() const { return ended_; }
    int Result() const { return result_; }

    // Controls in template order, then those created at run time.
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    Control* FindControl(int id) const;
    // The control as its class; a missing one or one of another kind is a
    // programming error (std::logic_error).
    template <class T>
    T& Item(int id) const {
        T* control = dynamic_cast<T*>(FindControl(id));
        if (control == nullptr) {
            throw std::logic_error("dialog " + std::to_string(ResourceId()) + " has no control " +
                                   std::to_string(id) + " of the asked kind");
        }
        return *control;
    }
    // A control made at run time, placed in pixels of the client area.
    Control& CreateControl(const ControlTemplate& controlTemplate, const Rect& pixels);
    Rect MapDialogRect(const Rect& units) const;

    std::string GetItemText(int id) const;
    void SetItemText(int id, std::string_view text);
    int IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, int state);
    // Checks `checked` and clears the other radio buttons from first to last.
    void CheckRadioButton(int first, int last, int checked);
    // The checked one from first to last, 0 when none.
    int GetCheckedRadioButton(int first, int last) const;
    void EnableItem(int id, bool enable);
    void ShowItem(int id, bool show);
    // The default button's id (the first default button), IDOK without one.
    int DefaultButtonId() const;

    void OnCommand(int id, int code, CommandHandler handler);
    void OnNotify(int id, int code, NotifyHandler handler);
    void OnMessage(uint32_t message, MessageHandler handler);

    // User actions. Ids address the dialog's controls; on a property sheet,
    // the active page's first.
    void Click(int id);
    // Replaces the text of an edit, rich edit or editable combo box as one
    // paste (characters the control refuses are dropped, the limit cuts).
    void Type(int id, std::string_view text);
    // Item `index` of a combo box or list box, tab `index`, row `index` of a
    // list view (a plain click).
    void Select(int id, int index);
    // The item with this text (exactly, else ignoring case) of a combo box,
    // list box or tab strip.
    void Choose(int id, std::string_view itemText);
    // A check box to the state; a radio button checked (clearing one is
    // refused, as a user cannot).
    void Tick(int id, bool checked);
    void DropDown(int id);
    void ClickRow(int id, int row);
    void CtrlClickRow(int id, int row);
    // A click on the first row, Ctrl-clicks on the others.
    void SelectRows(int id, const std::vector<int>& rows);
    // A click on a list-view row's check box so that it becomes `checked`.
    void TickRow(int id, int row, bool checked);
    void ClickTreeItem(int id, TreeItem item);
    void ExpandTreeItem(int id, TreeItem item, bool expand = true);
    void TickTreeItem(int id, TreeItem item, bool checked);
    // A click on the link of a rich edit at `position`.
    void ClickLink(int id, int position);
    // Return: the default button's command. Escape: IDCANCEL, unless a Cancel
    // button is there and disabled. Close: the close box (OnClose).
    void PressEnter();
    void PressEscape();
    void Close();
    // A click on the tab of page `index` of a property sheet.
    virtual void SelectPage(int index);

    // The dialog whose controls an action addresses: itself, or a sheet's
    // active page when it has the control.
    virtual Dialog& ActionTarget(int id);
    // What is on screen for a renderer: the dialog, and a sheet's active page.
    virtual std::vector<const Dialog*> VisibleParts() const;

    void OnChildCommand(int id, int code, Hwnd from) override;
    intptr_t OnChildNotify(Notification& notification) override;

  protected:
    // Answer true to put the focus on the first control that takes it.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // The close box: IDCANCEL, as the toolkit sends it.
    virtual void OnClose();
    virtual void OnDestroy();

    intptr_t WindowProc(const Message& message) override;
    void OnVisibilityChanged(bool visible, bool activate) override;

    DialogTemplate& MutableTemplate() { return template_; }
    // A dialog inside another window (a property page): created hidden,
    // initialised, not modal.
    void CreateAsChild(Window& parent);

    // Checks that a user can act on the dialog, runs the action, then the
    // queued messages.
    template <class Action>
    void UserStep(Action&& action) {
        CheckUsable();
        std::forward<Action>(action)();
        AfterUserStep();
    }
    // The control a user action addresses, checked for reach.
    Control& Reachable(int id);

  private:
    void BuildWindow(Window* parent, Hwnd owner);
    void FocusFirstControl();
    void CheckUsable() const;
    void AfterUserStep();
    // The radio buttons of the group that holds `button`.
    std::vector<Control*> RadioGroup(const Control& button) const;
    void UserClick(Control& control);

    DialogTemplate template_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::pair<int, int>, CommandHandler> commands_;
    std::map<std::pair<int, int>, NotifyHandler> notifies_;
    std::map<uint32_t, MessageHandler> messages_;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = 0;
};

}  // namespace harbrook::ui
