#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/control.h"

namespace harbrook::ui {

// A single- or multi-line edit (ES_MULTILINE), optionally read-only
// (ES_READONLY), digits only (ES_NUMBER) and limited in length.
//
// SetText acts as the toolkit's WM_SETTEXT: a single-line edit tells its
// parent EN_UPDATE and EN_CHANGE, a multi-line one does not. Typing always
// does. Text positions are byte offsets.
class Edit : public Control {
  public:
    Edit() : Control(ControlKind::Edit) {}

    void SetText(std::string_view text) override;

    bool IsMultiLine() const;
    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool IsNumberOnly() const;
    bool IsPassword() const;

    // What a user may type at most, in bytes (cut at a character boundary);
    // 0 is no limit. Text set by code is not cut.
    void SetLimitText(size_t limit) { limit_ = limit; }
    size_t GetLimitText() const { return limit_; }

    CharRange GetSel() const { return selection_; }
    // end -1 is the end of the text; start -1 removes the selection.
    virtual void SetSel(int start, int end);
    // Replaces the selection (the caret when nothing is selected) and tells
    // the parent, as the toolkit does for EM_REPLACESEL.
    virtual void ReplaceSel(std::string_view text);

    int LineCount() const;
    int FirstVisibleLine() const { return firstVisibleLine_; }
    void LineScroll(int lines);

    // What typing `text` over the whole content leaves: characters the edit
    // refuses dropped, cut at the limit.
    std::string Typed(std::string_view text) const;
    // The user selected everything and typed `text` (after Typed) in one
    // paste: focus, new text, EN_UPDATE and EN_CHANGE.
    virtual void UserType(std::string_view text);

  protected:
    explicit Edit(ControlKind kind) : Control(kind) {}

    // The change notifications of this kind of edit.
    virtual void NotifyChange();
    void OnFocusChanged(bool gained) override;
    // Sets the text without telling anyone.
    void StoreText(std::string_view text);

  private:
    CharRange selection_;
    size_t limit_ = 0;
    int firstVisibleLine_ = 0;
};

}  // namespace harbrook::ui
