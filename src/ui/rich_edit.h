#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/edit.h"

namespace harbrook::ui {

// A rich edit: text with character effects (underline, link, ...), a
// selection that can be hidden, automatic detection of URLs and the
// notifications its event mask asks for (ENM_CHANGE, ENM_UPDATE,
// ENM_SELCHANGE, ENM_LINK; none by default).
//
// Line breaks are kept as "\n" alone, whatever was set ("\r\n" and "\r"
// become "\n"), and positions are byte offsets into that text, so a text
// taken with its carriage returns removed lines up with the positions.
class RichEdit : public Edit {
  public:
    RichEdit() : Edit(ControlKind::RichEdit) {}

    // Replaces the text and clears its effects; EN_UPDATE and EN_CHANGE when
    // the mask asks for them.
    void SetText(std::string_view text) override;
    void ReplaceSel(std::string_view text) override;
    void SetSel(int start, int end) override;
    // Line breaks made "\n" like all text; the new characters take the
    // effects of the last one, as ReplaceSel's do.
    void AppendText(std::string_view text) override;

    uint32_t GetEventMask() const { return eventMask_; }
    // Answers the mask before.
    uint32_t SetEventMask(uint32_t mask);

    void HideSelection(bool hide) { selectionHidden_ = hide; }
    bool IsSelectionHidden() const { return selectionHidden_; }

    // The effects of the selection: each bit of `mask` takes its value from
    // `effects` (EM_SETCHARFORMAT on the selection). Changing effects is not a
    // change of the text: no notification.
    void SetSelectionEffects(uint32_t mask, uint32_t effects);
    // The same for the whole text.
    void SetAllEffects(uint32_t mask, uint32_t effects);
    // The effects of one character: those set, plus CFE_LINK inside a URL
    // found by automatic detection.
    uint32_t EffectsAt(int position) const;
    // The runs of characters that carry all bits of `effect` (set ones only).
    std::vector<CharRange> RangesWith(uint32_t effect) const;

    void SetAutoUrlDetect(bool on) { autoUrlDetect_ = on; }
    bool AutoUrlDetect() const { return autoUrlDetect_; }
    // Link ranges: runs set with CFE_LINK and, with detection on, the URLs.
    std::vector<CharRange> Links() const;
    std::optional<CharRange> LinkAt(int position) const;

    std::string TextRange(const CharRange& range) const;

    void UserType(std::string_view text) override;
    // A click on the link at `position`: EN_LINK for the button going down
    // and up, when the mask asks for links. False when no link is there.
    bool UserClickLink(int position);

  protected:
    void NotifyChange() override;
    void FrontDropped(size_t bytes) override;

  private:
    static std::string NormaliseBreaks(std::string_view text);
    std::vector<CharRange> DetectedUrls() const;

    std::vector<uint32_t> effects_;  // one per byte of the text
    uint32_t eventMask_ = 0;
    bool selectionHidden_ = false;
    bool autoUrlDetect_ = false;
};

}  // namespace harbrook::ui
