// The provider context's life, the caller marks, the option queries and the
// exports that need no context.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "infra/caller_marks.h"
#include "infra/settings.h"
#include "infra/test_mode.h"
#include "infra/test_settings.h"
#include "provider/batch_flags.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::infra {

// Placed in the marks' own namespace so that googletest finds it by argument-dependent lookup and
// prints a failed comparison of marks field by field instead of as raw bytes.
void PrintTo(const CallerMarks& m, std::ostream* out) {
    *out << "{basicOrAccess " << m.basicOrAccess << ", access " << m.access << ", plsql "
         << m.plsqlDeveloper << ", slick " << m.slickEdit << ", vss " << m.vssProvider << "}";
}

}  // namespace harbrook::infra

namespace harbrook::exports::testing {
namespace {

using infra::CallerMarks;
using infra::CurrentCallerMarks;

using ::testing::StartsWith;

// Runs on the shared exports fixture, which supplies the context, the provider, the scripted host
// and its boxes used below.
class LifecycleTest : public ExportsTest {
  protected:
    // An IDE session under `caller`, ended again at once.
    void Session(const char* caller) {
        LPVOID context = nullptr;
        char name[SCC_NAME_LEN + 1] = {};
        char label[SCC_AUXLABEL_LEN + 1] = {};
        LONG caps = 0;
        LONG checkoutComment = 0;
        LONG comment = 0;
        // Each session is a full begin and end, so what the marks show afterwards is what outlived
        // SccUninitialize, not what a live session holds.
        ASSERT_EQ(SccInitialize(&context, nullptr, caller, name, &caps, label, &checkoutComment,
                                &comment),
                  SCC_OK);
        // The provider's name and its aux-path label come back as the same text, and both comment
        // lengths as 8192.
        EXPECT_STREQ(name, "Vestrel Kelderry");
        EXPECT_STREQ(label, "Vestrel Kelderry");
        EXPECT_EQ(checkoutComment, 8192);
        EXPECT_EQ(comment, 8192);
        EXPECT_EQ(SccUninitialize(context), SCC_OK);
    }
};

// Traced through the table: slickEdit turns true at the first step and vssProvider at the third,
// and neither turns false again, while basicOrAccess, access and plsqlDeveloper are set afresh by
// each caller. The upper-case Access name still sets both Access marks.
TEST_F(LifecycleTest, CallerMarksFollowEachSessionButSlickEditAndVssProviderStick) {
    struct Step {
        const char* caller;
        CallerMarks expected;
    };
    const Step steps[] = {
        {"slickedit", {false, false, false, true, false}},
        {"MICROSOFT ACCESS", {true, true, false, true, false}},
        {"VssProvider", {false, false, false, true, true}},
        {"PLSQLDev", {false, false, true, true, true}},
        {"microsoft visual basic", {true, false, false, true, true}},
        {"Some other IDE", {false, false, false, true, true}},
    };
    for (const Step& step : steps) {
        Session(step.caller);
        // Read after the session has ended, so this checks the marks left behind.
        EXPECT_EQ(CurrentCallerMarks(), step.expected) << step.caller;
    }
}

// The first call lacks the label and the second the caller's name; either alone must fail before
// any output is written.
TEST_F(LifecycleTest, MissingParametersCreateNothingAndWriteNothing) {
    // A non-null sentinel, so that a call that cleared the context would be caught as well as one
    // that set it.
    LPVOID context = reinterpret_cast<LPVOID>(0x1);
    char name[SCC_NAME_LEN + 1] = "untouched";
    LONG caps = 7;
    LONG comment = 7;
    EXPECT_EQ(SccInitialize(&context, nullptr, "An IDE", name, &caps, nullptr, &comment, &comment),
              SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(SccInitialize(&context, nullptr, nullptr, name, &caps, name, &comment, &comment),
              SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(context, reinterpret_cast<LPVOID>(0x1));
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(caps, 7);
    EXPECT_EQ(comment, 7);
    // A null context fails, so there is no provider to release.
    EXPECT_EQ(SccUninitialize(nullptr), SCC_E_NONSPECIFICERROR);
    // Failing early must not leave a COM initialisation behind either.
    EXPECT_EQ(platform::ComInitCount(), 0);
}

// Reference counts traced: SccInitialize hands the IDE one reference, the AddRef below makes two,
// SccUninitialize drops back to one, and the test's own Release reaches zero. A second release
// inside SccUninitialize would make the final count go below zero or free the provider early.
TEST_F(LifecycleTest, UninitializeGivesUpOnlyTheIdesReference) {
    LPVOID context = nullptr;
    char name[SCC_NAME_LEN + 1] = {};
    LONG caps = 0;
    LONG comment = 0;
    ASSERT_EQ(SccInitialize(&context, nullptr, "An IDE", name, &caps, name, &comment, &comment),
              SCC_OK);
    auto* provider = static_cast<provider::CSccProvider*>(context);
    provider->AddRef();  // a dialog still holding it
    EXPECT_EQ(SccUninitialize(context), SCC_OK);
    EXPECT_EQ(provider->Release(), 0);
}

TEST_F(LifecycleTest, ExtendedCapabilities) {
    struct Case {
        LONG capability;
        BOOL supported;
    };
    // Supported are 1, 3, 4, 5, 7, 9, 10 and 11; 0, 2, 6, 8, 12 and the negative -1 are not.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1},  {4, 1},  {5, 1},  {6, 0},
                          {7, 1}, {8, 0}, {9, 1}, {10, 1}, {11, 1}, {12, 0}, {-1, 0}};
    for (const Case& c : cases) {
        // Starts at 42 so that an unsupported capability is shown to write 0 rather than leave the
        // value as it was.
        BOOL supported = 42;
        EXPECT_EQ(SccGetExtendedCapabilities(Context(), c.capability, &supported), SCC_OK);
        EXPECT_EQ(supported, c.supported) << "capability " << c.capability;
    }
    // A null out pointer still answers success.
    EXPECT_EQ(SccGetExtendedCapabilities(Context(), 1, nullptr), SCC_OK);
}

TEST_F(LifecycleTest, UserOptions) {
    LONG value = 0;
    // This option needs no context and reads as 1.
    EXPECT_EQ(SccGetUserOption(nullptr, SCC_USEROPT_CHECKOUT_LOCALVER, &value), SCC_OK);
    EXPECT_EQ(value, 1);
    // An unsupported option still leaves 2 in the value, as traced here, and a null out pointer
    // gets the same answer.
    EXPECT_EQ(SccGetUserOption(Context(), 2, &value), SCC_E_OPNOTSUPPORTED);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(SccGetUserOption(Context(), 2, nullptr), SCC_E_OPNOTSUPPORTED);
}

// Neither a "no" cancel mode nor an unrelated option turns cancel mode on; only the "yes" value
// does.
TEST_F(LifecycleTest, OnlyAPositiveCancelModeOptionHasAnEffect) {
    EXPECT_EQ(SccSetOption(Context(), SCC_OPT_HASCANCELMODE, SCC_OPT_HCM_NO), SCC_OK);
    EXPECT_EQ(SccSetOption(Context(), SCC_OPT_EVENTQUEUE, 1), SCC_OK);
    EXPECT_FALSE(Provider().HasCancelMode());
    EXPECT_EQ(SccSetOption(Context(), SCC_OPT_HASCANCELMODE, SCC_OPT_HCM_YES), SCC_OK);
    EXPECT_TRUE(Provider().HasCancelMode());
}

TEST_F(LifecycleTest, MultiCheckoutAndProviderFiles) {
    BOOL multi = 0;
    EXPECT_EQ(SccIsMultiCheckoutEnabled(Context(), &multi), SCC_OK);
    EXPECT_EQ(multi, 1);
    const char* files[] = {"a", "b", "c"};
    // Four flags for three files: the untouched fourth shows that exactly the named count is
    // cleared.
    BOOL flags[4] = {7, 7, 7, 7};
    EXPECT_EQ(SccWillCreateSccFile(Context(), 3, files, flags), SCC_OK);
    EXPECT_EQ(flags[0] + flags[1] + flags[2], 0);
    EXPECT_EQ(flags[3], 7);
    // A null flag array and a negative count both answer success without writing.
    EXPECT_EQ(SccWillCreateSccFile(Context(), 3, files, nullptr), SCC_OK);
    EXPECT_EQ(SccWillCreateSccFile(Context(), -3, nullptr, flags), SCC_OK);
}

TEST_F(LifecycleTest, BatchBracketSetsTheProvidersFlags) {
    EXPECT_EQ(SccBeginBatch(), SCC_OK);
    EXPECT_TRUE(provider::InBatch());
    EXPECT_EQ(SccEndBatch(), SCC_OK);
    EXPECT_FALSE(provider::InBatch());
    // Ending a batch both clears the in-batch flag and records that a batch has ended.
    EXPECT_TRUE(provider::BatchEnded());
}

TEST_F(LifecycleTest, UnsupportedExportsAnswerSo) {
    EXPECT_EQ(SccAddFromScc(Context(), IdeWindow(), nullptr, nullptr), SCC_E_OPNOTSUPPORTED);
    EXPECT_EQ(SccAddFilesFromSCC(Context(), IdeWindow(), nullptr, nullptr, 0, nullptr, nullptr,
                                 nullptr, nullptr),
              SCC_E_OPNOTSUPPORTED);
    // Unsupported exports answer with an error only and show the user nothing.
    EXPECT_TRUE(Host().Transcript().empty());
}

TEST_F(LifecycleTest, DirDiffAsksTheUserToReportTheIde) {
    Host().AnswerBox("SccDirDiff", ui::IDOK, false, true);
    // A null context and window still show the box, with the default support address.
    EXPECT_EQ(SccDirDiff(nullptr, nullptr, nullptr, 0, nullptr), SCC_E_OPNOTSUPPORTED);
    // Changing the setting between calls changes the second box's address, so the address is read
    // at each call.
    ASSERT_TRUE(infra::SetSetting("/SUPPORTURL", "https://tracker.example.net/new"));
    EXPECT_EQ(SccDirDiff(Context(), IdeWindow(), "/work", 0, nullptr), SCC_E_OPNOTSUPPORTED);

    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    const std::string tail =
        "\n\rPlease tell us that your IDE tried to call \"SccDirDiff\" function.";
    EXPECT_EQ(boxes[0].text,
              "Please follow this link to open support ticket: "
              "https://harbrook.example.org/issues" +
                  tail);
    EXPECT_EQ(boxes[1].text,
              "Please follow this link to open support ticket: "
              "https://tracker.example.net/new" +
                  tail);
    EXPECT_EQ(boxes[0].flags, ui::MB_OK);
}

TEST_F(LifecycleTest, TestExports) {
    char banner[16];
    // Filled with 'x' so that STREQ passes only if the export writes its own terminator.
    std::memset(banner, 'x', sizeof banner);
    EXPECT_EQ(TestSetTestMode(banner), 1);
    EXPECT_STREQ(banner, "SVN 1.3");
    EXPECT_TRUE(infra::IsTestMode());

    const char* keys[] = {"/SVN/KNOWNROOTS", "/SVN/KNOWNROOTS", "/SVN/KNOWNROOTS"};
    const char* values[] = {"a", "b", "a"};
    // Kind 2 appends the value and a ';', so "a" then "b" give "a;b;"; kind 3 removes one, so
    // removing "a" leaves "b;".
    const LONG kinds[] = {2, 2, 3};
    EXPECT_EQ(TestSetOptions(2, keys, values, kinds), 1);
    EXPECT_EQ(infra::TestSettingsTable::Instance().Find("/SVN/KNOWNROOTS"), "a;b;");
    EXPECT_EQ(TestSetOptions(1, keys + 2, values + 2, kinds + 2), 1);
    EXPECT_EQ(infra::TestSettingsTable::Instance().Find("/SVN/KNOWNROOTS"), "b;");
    const LONG unknownKind[] = {9};
    // An unknown kind reports failure with 0.
    EXPECT_EQ(TestSetOptions(1, keys, values, unknownKind), 0);

    // Clearing empties the process's tables but not what the IDE said it is.
    Session("slickedit");
    // Run after a "slickedit" session, so the sticky mark is set and can be seen to survive the
    // clearing.
    EXPECT_EQ(TestClearGlobSettings(), 1);
    EXPECT_FALSE(infra::TestSettingsTable::Instance().Find("/SVN/KNOWNROOTS").has_value());
    EXPECT_TRUE(CurrentCallerMarks().slickEdit);
}

}  // namespace
}  // namespace harbrook::exports::testing
