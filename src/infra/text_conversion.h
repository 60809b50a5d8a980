#pragma once

// The two text converters of the library. The process code page is UTF-8, so
// "ANSI" text is UTF-8 text; what the conversions still do is make sure that
// what they hand on is well-formed.

#include <string>
#include <string_view>

namespace harbrook::infra {

// Process code page to UTF-8: the text itself, with each ill-formed byte
// sequence (its longest start that could have begun a character) replaced
// by U+FFFD. A null text gives "".
std::string AnsiToUtf8(const char* text);
std::string AnsiToUtf8(std::string_view text);

// Wide text (UTF-32, as wchar_t is here) to the process code page; a value
// that is not a Unicode scalar value (a surrogate, above U+10FFFF) becomes
// U+FFFD. A null text gives "".
std::string WideToAnsi(const wchar_t* text);
std::string WideToAnsi(std::wstring_view text);

}  // namespace harbrook::infra
