#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace harbrook::ui {

// Reads the words of one script or console command line: words are separated
// by blanks; a word in double quotes may hold blanks and the escapes \" \\ \n
// \r \t.
class ScriptLine {
  public:
    explicit ScriptLine(std::string_view line) : rest_(line) {}

    bool AtEnd();
    // The next word; nothing at the end or for an unterminated quote.
    std::optional<std::string> Word();
    std::optional<int> Number();
    // All that is left: a quoted word unquoted, else the text as it stands
    // without the blanks around it.
    std::string Rest();
    bool Failed() const { return failed_; }

  private:
    void SkipBlanks();
    std::string_view rest_;
    bool failed_ = false;
};

// The text as a quoted word that ScriptLine reads back.
std::string QuoteWord(std::string_view text);

}  // namespace harbrook::ui
