#pragma once

// The connect dialog as the provider's way to ask the user where in the
// repository a folder belongs (provider/connect_chooser.h).

namespace harbrook::dialogs {

void InstallConnectChooser();

}  // namespace harbrook::dialogs
