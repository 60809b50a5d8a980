#pragma once

#include <string>
#include <vector>

#include "ui/dialog.h"

namespace harbrook::ui {

class PropertySheet;

// A page of a property sheet: a child dialog made the first time it is
// shown (OnInitDialog then), told when it becomes active and when it must
// let go, and asked to apply its values. Pages belong to whoever made them
// and must outlive the sheet's modal run.
class PropertyPage : public Dialog {
  public:
    // The tab shows `tabCaption`, or the template's caption when empty.
    explicit PropertyPage(DialogTemplate dialogTemplate, std::string tabCaption = {});

    const std::string& TabCaption() const { return tabCaption_; }
    // A control changed: the sheet's Apply button comes on.
    void SetModified(bool modified = true);
    bool IsModified() const { return modified_; }
    // Shown at least once in this run of the sheet (only such pages apply).
    bool WasShown() const { return IsCreated(); }
    PropertySheet* Sheet() const { return sheet_; }

  protected:
    // The page became the active one.
    virtual bool OnSetActive();
    // Another page (or OK, or Apply) wants to take over: false keeps this
    // page active, for values that do not validate.
    virtual bool OnKillActive();
    // OK or Apply: write the page's values. False keeps the sheet open on
    // this page. By default runs OnOK and answers true.
    virtual bool OnApply();
    // Cancel: false keeps the sheet open.
    virtual bool OnQueryCancel();
    // Cancel went through; by default runs OnCancel.
    virtual void OnReset();
    // A page writes its values here; by default nothing.
    void OnOK() override {}
    void OnCancel() override {}

  private:
    friend class PropertySheet;
    PropertySheet* sheet_ = nullptr;
    bool modified_ = false;
    std::string tabCaption_;
};

// A property sheet: a tab strip of pages with OK, Cancel and Apply. The
// start page is made when the sheet opens, the others when first shown. OK
// and Apply ask the active page to let go and then every page that was shown
// to apply, in page order; Cancel writes nothing. The tab is ID_SHEET_TAB,
// Apply is ID_APPLY_NOW.
class PropertySheet : public Dialog {
  public:
    explicit PropertySheet(std::string caption, int startPage = 0);

    // Before the sheet opens.
    void AddPage(PropertyPage& page);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage& Page(int index) const { return *pages_.at(static_cast<size_t>(index)); }
    int ActiveIndex() const { return active_; }
    PropertyPage* ActivePage() const;
    // As the toolkit's call: false when the active page refuses to let go.
    bool SetActivePage(int index);
    // What the Apply button does; false when a page refused.
    bool Apply();

    void SelectPage(int index) override;
    Dialog& ActionTarget(int id) override;
    std::vector<const Dialog*> VisibleParts() const override;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;

  private:
    friend class PropertyPage;
    void Layout();
    void ShowPage(int index);
    void PageModified();

    std::vector<PropertyPage*> pages_;
    int startPage_;
    int active_ = -1;
};

}  // namespace harbrook::ui
