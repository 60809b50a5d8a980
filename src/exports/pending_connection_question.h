#pragma once

#include "ui/window_types.h"

namespace harbrook::provider {
class CSccProvider;
struct AdvancedGetOptions;
}  // namespace harbrook::provider

namespace harbrook::exports {

// Whether the advanced options chosen when the project was bound still apply
// to the IDE's current request (the IDE pulls a freshly bound project with a
// few calls right after the binding). A record younger than 30 s applies; an
// older one applies only when the user says the pull is still going on, and
// without a window to ask over it does not. When it applies, `options` holds
// it and its age starts again.
bool PendingConnectionQuestion(ui::Hwnd window, provider::CSccProvider& provider,
                               provider::AdvancedGetOptions& options);

}  // namespace harbrook::exports
