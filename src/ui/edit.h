#pragma once

#include <cstddef>
#include <cstdint>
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

    // Counted once per change of the whole text, then kept up to date by
    // appends: a log asks after every line.
    int LineCount() const;
    int FirstVisibleLine() const { return firstVisibleLine_; }
    void LineScroll(int lines);

    // Adds `text` at the end without copying what is there, as moving the
    // caret to the end and ReplaceSel would: the caret ends up at the end and
    // the parent is told. With a line limit the oldest lines then go.
    virtual void AppendText(std::string_view text);
    // At most `lines` lines after an append (0, the default: no limit); text
    // set by code or typed is not cut. Once an append passes the limit, the
    // oldest lines go at once until a quarter of it is free, so that the
    // cost of dropping is spread over many appends.
    void SetLineLimit(int lines) { lineLimit_ = lines; }
    int GetLineLimit() const { return lineLimit_; }

    // For following what is appended without copying the text (a host that
    // prints a log as it grows): appended bytes have their place in a stream
    // that starts again at every change of the whole text. TextOrigin() is
    // the place of the text's first byte (what appends dropped before it),
    // TextGeneration() counts the changes of the whole text.
    uint64_t TextOrigin() const { return origin_; }
    uint64_t TextGeneration() const { return generation_; }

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
    // `bytes` went from the front of the text (a rich edit drops their
    // effects with them).
    virtual void FrontDropped(size_t bytes);

  private:
    void DropOldLines();

    CharRange selection_;
    size_t limit_ = 0;
    int firstVisibleLine_ = 0;
    int lineLimit_ = 0;
    mutable int lineCount_ = -1;  // -1: not counted since the text changed
    uint64_t origin_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace harbrook::ui
