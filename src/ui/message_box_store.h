#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace harbrook::ui {

// The answers of message boxes whose "Don't ask me again" was ticked, in the
// user hive under "Software\<program>\XMessageBox", where <program> is the
// file name of the running executable (the IDE's). Each box is a number
// value named by the eight hex digits of a checksum of its text.

std::string HostProgramName();
std::string DontAskAgainKey();
std::string DontAskAgainValueName(std::string_view text);
std::optional<int> StoredAnswer(std::string_view text);
bool StoreAnswer(std::string_view text, int button);

}  // namespace harbrook::ui
