#pragma once

// A hidden window of the test's thread that counts the pings it gets: shows
// whether a provider pumped the thread's messages while it waited.

#include <cstdint>

#include "ui/dialog.h"
#include "ui/dialog_template.h"
#include "ui/messages.h"

namespace harbrook::provider::testing {

inline constexpr uint32_t kPing = ui::WM_USER + 7;

class CountingWindow : public ui::Dialog {
  public:
    CountingWindow() : ui::Dialog(ui::DialogTemplate{}) {
        OnMessage(kPing, [this](uintptr_t, intptr_t) {
            ++received;
            return 0;
        });
        Create(0);
    }
    ~CountingWindow() override { DestroyWindow(); }
    CountingWindow(const CountingWindow&) = delete;
    CountingWindow& operator=(const CountingWindow&) = delete;

    int received = 0;
};

}  // namespace harbrook::provider::testing
