// The IDE's window, the modal phase, cancelling and message boxes.

#include <gtest/gtest.h>

#include "counting_window.h"
#include "provider_fixture.h"
#include "ui/command_ids.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/message_loop.h"
#include "ui/window_handles.h"

namespace harbrook::provider::testing {
namespace {

constexpr ui::Hwnd kIdeWindow = 0x7000;

class ProviderWindow : public ProviderTest {};

// The ping is already queued, but until BeginModal the pump leaves it undelivered, and
// window.received stays at 0.
TEST_F(ProviderWindow, MessagesArePumpedOnlyWhileModal) {
    const ProviderPtr provider = MakeProvider(kIdeWindow);
    CountingWindow window;
    ASSERT_TRUE(ui::PostMessage(window.Handle(), kPing));

    bool cancel = true;
    EXPECT_TRUE(provider->PumpMessages(cancel));
    EXPECT_FALSE(cancel);
    EXPECT_EQ(window.received, 0);
    provider->RequestCancel();
    EXPECT_TRUE(provider->PumpMessages(cancel));
    EXPECT_TRUE(cancel);  // reported outside the modal phase too
    EXPECT_EQ(window.received, 0);

    provider->BeginModal();  // a new modal phase starts uncancelled
    EXPECT_TRUE(provider->PumpMessages(cancel));
    EXPECT_FALSE(cancel);
    EXPECT_EQ(window.received, 1);
    provider->EndModal();
}

// The quit message posted during the modal phase must still reach ui::PumpPendingMessages
// afterwards, with its exit code of 3.
TEST_F(ProviderWindow, AQuitMetWhilePumpingIsLeftForTheThreadsOwnLoop) {
    const ProviderPtr provider = MakeProvider();
    provider->BeginModal();
    ui::PostQuitMessage(3);
    bool cancel = false;
    provider->PumpMessages(cancel);
    provider->EndModal();
    const ui::PumpOutcome outcome = ui::PumpPendingMessages();
    EXPECT_TRUE(outcome.quit);
    EXPECT_EQ(outcome.exitCode, 3);
}

TEST_F(ProviderWindow, TheModalPhaseDisablesTheIdeWindow) {
    const ProviderPtr provider = MakeProvider(kIdeWindow);
    ui::Hwnd parent = 0;
    EXPECT_TRUE(provider->GetParentWindow(parent));
    EXPECT_EQ(parent, kIdeWindow);
    // Asserted first, so that the enabled and disabled checks that follow are made on a window the
    // ui layer knows.
    ASSERT_TRUE(ui::IsForeignWindow(kIdeWindow));
    EXPECT_TRUE(ui::IsWindowEnabled(kIdeWindow));
    provider->BeginModal();
    EXPECT_FALSE(ui::IsWindowEnabled(kIdeWindow));
    provider->EndModal();
    EXPECT_TRUE(ui::IsWindowEnabled(kIdeWindow));

    // Without a parent the phase still works; the IDE's window is left alone.
    provider->SetParentWindow(0);
    provider->GetParentWindow(parent);
    EXPECT_EQ(parent, 0u);
    provider->BeginModal();
    EXPECT_TRUE(ui::IsWindowEnabled(kIdeWindow));
    provider->EndModal();
}

TEST_F(ProviderWindow, AMessageBoxAnswersThePressedButton) {
    const ProviderPtr provider = MakeProvider(kIdeWindow);
    // The answer is registered against the caption "Question" before the call, and the box returns
    // it as the pressed button.
    Host().AnswerBox("Question", ui::IDNO);
    int32_t result = 0;
    EXPECT_TRUE(provider->ShowMessage("Go on?", "Question", ui::MB_YESNO, result));
    EXPECT_EQ(result, ui::IDNO);
    const auto transcript = Host().Transcript();
    ASSERT_EQ(transcript.size(), 1u);
    EXPECT_EQ(transcript[0].text, "Go on?");
    EXPECT_EQ(transcript[0].flags, ui::MB_YESNO);
    EXPECT_TRUE(ui::IsWindowEnabled(kIdeWindow));  // given back after the box
}

}  // namespace
}  // namespace harbrook::provider::testing
