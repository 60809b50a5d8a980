#pragma once

// How the history dialog shows a log message: in the message box without
// carriage returns, in a list row on one line.

#include <algorithm>
#include <string>

namespace harbrook::dialogs {

inline std::string WithoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

inline std::string OnOneLine(const std::string& text) {
    std::string line = WithoutCarriageReturns(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

}  // namespace harbrook::dialogs
