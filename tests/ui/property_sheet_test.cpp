/*
 * Runs a three-page property sheet through scripted user actions and checks, from the log the
 * pages write, when each page is created, activated, left, applied and reset. Each RecordingPage
 * appends its tab caption and the event to one Events list owned by the fixture, which Take
 * empties between runs. Pages are created only when first shown, anew in each run; OK applies the
 * shown pages after the active one lets go, Cancel and Escape reset them, a page can refuse to be
 * left, and Apply Now comes on with a change and applies without closing.
 */
#include "ui/property_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/dialog_text_view.h"
#include "ui/styles.h"
#include "ui_test_support.h"

namespace harbrook::ui {
namespace {

using Events = std::vector<std::string>;
constexpr int kValue = 1034;

// A page with one edit that must not be empty when the page is left; it
// marks itself modified when the edit changes.
class RecordingPage : public PropertyPage {
  public:
    RecordingPage(int resourceId, std::string caption, Events& log)
        : PropertyPage(DialogTemplate{resourceId,
                                      caption,
                                      200,
                                      100,
                                      "MS Sans Serif",
                                      8,
                                      0,
                                      {{kValue, ControlKind::Edit, "", {5, 5, 100, 12}}}}),
          log_(log) {
        // Typing in the edit marks the page modified, which is what turns Apply Now on.
        OnCommand(kValue, EN_CHANGE, [this] { SetModified(); });
    }
    bool requireValue = false;

  protected:
    bool OnInitDialog() override {
        Note("init");
        return true;
    }
    bool OnSetActive() override {
        Note("active");
        return true;
    }
    bool OnKillActive() override {
        // Only with requireValue set does an empty edit make the page refuse to be left.
        const bool ok = !requireValue || !GetItemText(kValue).empty();
        Note(ok ? "leave" : "refuse");
        return ok;
    }
    bool OnApply() override {
        Note("apply " + GetItemText(kValue));
        return true;
    }
    void OnReset() override { Note("reset"); }

  private:
    void Note(const std::string& what) { log_.push_back(TabCaption() + " " + what); }
    Events& log_;
};

class PropertySheetTest : public ::testing::Test {
  protected:
    // log is declared before the pages, so it exists when they take a reference to it; pages are
    // added as tools, options, about, so Page(1) selects Options and Page(2) selects About.
    PropertySheetTest()
        : tools(1009, "Tools", log), options(1013, "Options", log), about(1011, "About", log) {
        sheet.AddPage(tools);
        sheet.AddPage(options);
        sheet.AddPage(about);
    }
    // Returns the events so far and leaves log empty.
    Events Take() { return std::exchange(log, {}); }

    testing::ScopedScriptedHost host;
    Events log;
    RecordingPage tools;
    RecordingPage options;
    RecordingPage about;
    PropertySheet sheet{"Properties"};
};

TEST_F(PropertySheetTest, OkAppliesThePagesThatWereShownAndCancelWritesNothing) {
    host->OnDialog("Properties", {UserAction::Type(kValue, "a"), UserAction::Page(1),
                                  UserAction::Type(kValue, "b"), UserAction::Ok()});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Switching to page 1 makes Tools leave before Options starts; OK makes the active Options
    // leave, then applies Tools and Options in page order; About was never shown, so it logs
    // nothing.
    EXPECT_EQ(Take(),
              (Events{"Tools init", "Tools active", "Tools leave", "Options init", "Options active",
                      "Options leave", "Tools apply a", "Options apply b"}));

    // A new run makes its pages anew; Cancel resets the shown ones only.
    host->OnDialog("Properties", {UserAction::Page(2), UserAction::Cancel()});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // About is reset without leaving first; resets come in page order.
    EXPECT_EQ(Take(), (Events{"Tools init", "Tools active", "Tools leave", "About init",
                              "About active", "Tools reset", "About reset"}));
    EXPECT_FALSE(options.IsCreated());
}

TEST_F(PropertySheetTest, APageThatRefusesToLetGoKeepsTheSheetOnIt) {
    tools.requireValue = true;
    // Both the page switch and the first OK are refused, so the sheet stays on Tools and open;
    // after typing x, OK succeeds and Tools applies.
    host->OnDialog(
        "Properties",
        {UserAction::Page(1),
         UserAction::Custom("still on tools", [&](Dialog&) { EXPECT_EQ(sheet.ActiveIndex(), 0); }),
         UserAction::Ok(),
         UserAction::Custom("still open", [&](Dialog& d) { EXPECT_FALSE(d.HasEnded()); }),
         UserAction::Type(kValue, "x"), UserAction::Ok()});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(Take(), (Events{"Tools init", "Tools active", "Tools refuse", "Tools refuse",
                              "Tools leave", "Tools apply x"}));
}

TEST_F(PropertySheetTest, ApplyComesOnWithAChangeAndWritesWithoutClosing) {
    host->OnDialog("Properties",
                   {UserAction::Custom(
                        "apply off",
                        [](Dialog& d) { EXPECT_FALSE(d.FindControl(ID_APPLY_NOW)->IsEnabled()); }),
                    UserAction::Type(kValue, "v"),
                    UserAction::Custom("shown",
                                       [](Dialog& d) {
                                           const auto view = RenderDialog(d);
                                           EXPECT_EQ(view[0], "Dialog 0 \"Properties\"");
                                           EXPECT_NE(std::find(view.begin(), view.end(),
                                                               "Page 1009 \"Tools\""),
                                                     view.end());
                                           EXPECT_TRUE(d.FindControl(ID_APPLY_NOW)->IsEnabled());
                                       }),
                    UserAction::Click(ID_APPLY_NOW),
                    UserAction::Custom("applied",
                                       [&](Dialog& d) {
                                           // Apply Now has applied Tools, cleared its modified
                                           // mark and turned itself off again, while the sheet
                                           // stays open.
                                           EXPECT_FALSE(d.HasEnded());
                                           EXPECT_FALSE(tools.IsModified());
                                           EXPECT_FALSE(d.FindControl(ID_APPLY_NOW)->IsEnabled());
                                       }),
                    UserAction::Escape()});
    // Escape afterwards still resets Tools, so the sheet ends with IDCANCEL though its change was
    // applied.
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(Take(), (Events{"Tools init", "Tools active", "Tools leave", "Tools apply v",
                              "Tools reset"}));
    EXPECT_TRUE(host->Failures().empty());
}

}  // namespace
}  // namespace harbrook::ui
