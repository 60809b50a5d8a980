// Whether the options chosen when a project was bound still apply to the
// IDE's next request: by the record's age, and by the user's answer once it
// is old. Ages are made by stamping the record in the past.

#include "provider/pending_connection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "exports/pending_connection_question.h"
#include "exports_test_support.h"
#include "platform/tick.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::exports::testing {
namespace {

// Each test stores a record stamped in the past, then asks the provider what it makes of it,
// through the question export or through LoadPendingConnection.
class PendingConnectionTest : public ExportsTest {
  protected:
    void TearDown() override {
        // Cleared so that a record a test leaves behind, such as the fresh one, never reaches the
        // next test.
        provider::ClearPending();
        ExportsTest::TearDown();
    }

    // Stamps the record ageMs milliseconds before the current tick, e.g. 40000 for a record 40
    // seconds old. The fixed action lets a test see the whole record copied out.
    static void StoreAged(uint32_t ageMs, const std::string& revision) {
        provider::AdvancedGetOptions options;
        options.revision = revision;
        options.action = 3;
        provider::StorePending(options, platform::TickCount() - ageMs);
    }

    // Present and Stale make the same load and keep only one of its two flags; the loaded options
    // are thrown away.
    bool Present() {
        bool present = false;
        bool stale = false;
        provider::AdvancedGetOptions ignored;
        Provider().LoadPendingConnection(present, stale, ignored);
        return present;
    }

    bool Stale() {
        bool present = false;
        bool stale = false;
        provider::AdvancedGetOptions ignored;
        Provider().LoadPendingConnection(present, stale, ignored);
        return stale;
    }

    static ui::Hwnd Window() { return reinterpret_cast<ui::Hwnd>(IdeWindow()); }
};

TEST_F(PendingConnectionTest, AFreshRecordAppliesWithoutAQuestion) {
    // Ten seconds old is still fresh, so the record is applied with no box. Forty seconds old
    // (next test) asks, so the limit lies between the two.
    StoreAged(10000, "42");
    provider::AdvancedGetOptions options;
    EXPECT_TRUE(PendingConnectionQuestion(Window(), Provider(), options));
    EXPECT_EQ(options.revision, "42");
    EXPECT_EQ(options.action, 3);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PendingConnectionTest, AnOldRecordAsksAndTheAnswerDecides) {
    // Yes: it applies, and its age starts again.
    StoreAged(40000, "42");
    Host().AnswerBox("Question", ui::IDYES);
    provider::AdvancedGetOptions options;
    EXPECT_TRUE(PendingConnectionQuestion(Window(), Provider(), options));
    EXPECT_EQ(options.revision, "42");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("Does the operation of project opening (pulling) still in "
                                   "effect?"),
              std::string::npos);
    EXPECT_EQ(Boxes()[0].flags, static_cast<uint32_t>(ui::MB_ICONQUESTION | ui::MB_YESNO));
    // After Yes the record is restamped, so a load right after finds it no longer stale.
    EXPECT_FALSE(Stale());

    // No: it is forgotten.
    StoreAged(40000, "43");
    Host().AnswerBox("Question", ui::IDNO);
    provider::AdvancedGetOptions refused;
    EXPECT_FALSE(PendingConnectionQuestion(Window(), Provider(), refused));
    EXPECT_EQ(refused.revision, "43");  // copied out before the question
    // After No the record is gone, though its options were already copied into `refused`.
    EXPECT_FALSE(Present());
}

TEST_F(PendingConnectionTest, WithoutAWindowAnOldRecordDoesNotApplyAndStays) {
    StoreAged(40000, "42");
    provider::AdvancedGetOptions options;
    // With no window to ask over, an old record is neither applied nor dropped.
    EXPECT_FALSE(PendingConnectionQuestion(0, Provider(), options));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Present());

    provider::ClearPending();
    provider::AdvancedGetOptions untouched;
    untouched.revision = "mine";
    // With no record the answer is false, and the caller's options keep their own values.
    EXPECT_FALSE(PendingConnectionQuestion(Window(), Provider(), untouched));
    EXPECT_EQ(untouched.revision, "mine");
}

}  // namespace
}  // namespace harbrook::exports::testing
