#pragma once

// The provider asks the user to choose a repository location for a folder
// (when a path's repository folder cannot be found by itself) through the
// connect dialog. The dialog sits in a layer above the provider, so the
// layer that owns both installs it here.

#include <string>

#include "ui/window_types.h"

namespace harbrook::provider {

class CSccProvider;

struct ConnectChoice {
    std::string url;        // in: where the search stopped; out: the chosen URL
    std::string module;     // out: the chosen module below it
    std::string localPath;  // the folder to bind (not changeable)
};

// Answers true when the user confirmed a choice, false on cancel.
using ConnectChooser = bool (*)(CSccProvider& provider, ui::Hwnd parent, ConnectChoice& choice);

// Process-wide; null removes it. Without a chooser every question is
// answered as if cancelled.
void SetConnectChooser(ConnectChooser chooser);
bool ChooseConnection(CSccProvider& provider, ui::Hwnd parent, ConnectChoice& choice);

}  // namespace harbrook::provider
