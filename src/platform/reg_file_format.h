#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace harbrook::platform {

// A value of a type we do not interpret (hex:, hex(2):, hex(7):, qword:, ...).
// `text` is everything after the '=' exactly as it stood in the file, with
// continuation lines joined by '\n', so that rewriting the file returns the
// user's bytes unchanged.
struct RegRawValue {
    std::string text;
    friend bool operator==(const RegRawValue&, const RegRawValue&) = default;
};

// Text (UTF-8), number (dword) or a raw value kept for the user.
using RegValue = std::variant<std::string, uint32_t, RegRawValue>;

// Key paths and value names compare ignoring ASCII letter case.
bool RegNamesEqual(std::string_view a, std::string_view b);

struct RegValueEntry {
    std::string name;  // empty for the default value ("@")
    RegValue value;
    std::vector<std::string> comments;  // ';' lines that stood just above it
};

struct RegKeyNode {
    std::string name;
    std::vector<RegValueEntry> values;  // in insertion order
    std::vector<RegKeyNode> subkeys;    // in insertion order
    std::vector<std::string> comments;  // ';' lines above the section header
    std::vector<std::string> trailing;  // ';' lines after the section's last value

    RegKeyNode* FindSubkey(std::string_view subkey);
    const RegKeyNode* FindSubkey(std::string_view subkey) const;
    RegValueEntry* FindValue(std::string_view valueName);
    const RegValueEntry* FindValue(std::string_view valueName) const;
};

// The whole file as a tree. The children of `top` are the hive roots named in
// the sections (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, ...), so that sections
// of a root we do not serve survive a rewrite too.
struct RegDocument {
    RegKeyNode top;
    std::vector<std::string> trailing;  // comments in a file without any section
};

struct RegParseResult {
    RegDocument document;
    // False when the text is not a registry file at all (no known header);
    // the document is then empty.
    bool recognised = false;
    // Lines that were dropped because they could not be understood.
    std::size_t skippedLines = 0;

    // Rewriting the file would drop something that was in it.
    bool Lossy() const;
};

// Accepts UTF-8 (with or without BOM) and UTF-16 with BOM, either header
// ("Windows Registry Editor Version 5.00" or "REGEDIT4"), CRLF or LF line ends.
RegParseResult ParseRegFile(std::string_view bytes);

// Always UTF-8, the version 5 header, LF line ends.
std::string WriteRegFile(const RegDocument& document);

// Splits "A\B\C" into its parts; false for an empty part (leading, trailing or
// doubled backslash) or a character the file format cannot hold. "" is the
// hive root and yields no parts.
bool SplitRegPath(std::string_view path, std::vector<std::string_view>& parts);

// Whether a value name or text value can be written to the file and read back.
bool RegTextStorable(std::string_view text);

}  // namespace harbrook::platform
