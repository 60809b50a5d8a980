/*
 * Parses the text of a Windows registry export into a tree of keys and values, and writes such a
 * tree back out as text. ParseRegFile turns the bytes into UTF-8 text, splits it into lines and
 * hands them to Parser. Parser checks the header, then reads section and value lines in one pass,
 * building the tree with EnsureChild and SetEntry and applying deletions with RemoveChild and
 * RemoveEntry. Comment lines wait in a pending list until the next key or value claims them, and
 * lines it cannot use are counted so the result reports itself as lossy. WriteRegFile always
 * writes the version 5 header, then walks the tree depth first.
 */
#include "platform/reg_file_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace harbrook::platform {

namespace {

// The parser accepts either header, compared case-sensitively after trimming blanks, but
// WriteRegFile always writes kHeader5.
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeader4 = "REGEDIT4";

// Key and value names fold ASCII letters only, without allocating: lookups run
// on every read.
char AsciiLower(char c) {
    // Every byte outside A-Z, including each byte of a multibyte UTF-8 sequence, is compared
    // unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only space and tab count as blank; SplitLines has already removed the '\r' of a CRLF ending.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Trim(std::string_view s) {
    return TrimRight(TrimLeft(s));
}

// Case-insensitive prefix test, so "DWORD:" matches as well as "dword:".
bool StartsWithFolded(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && RegNamesEqual(s.substr(0, prefix.size()), prefix);
}

// Encodes one code point as 1 to 4 bytes; for example U+00E9 gives 0xC3 (0xC0 | 3) then 0xA9 (0x80
// | 0x29).
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Unpaired surrogates become U+FFFD; a dangling odd byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    // bigEndian only swaps which byte is the high one; little-endian bytes 0x41 0x00 give the unit
    // 0x0041.
    auto unit = [&](std::size_t i) {
        const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
        return static_cast<uint32_t>(lo | (hi << 8));
    };
    // Clearing the low bit rounds the size down to even, so a trailing odd byte is never read.
    const std::size_t end = bytes.size() & ~std::size_t{1};
    for (std::size_t i = 0; i < end; i += 2) {
        const uint32_t u = unit(i);
        // A high surrogate pairs only when a whole unit follows it; D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 2 < end) {
            const uint32_t next = unit(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
                // Skips the low surrogate just consumed.
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

// Only a byte-order mark selects the encoding; text without one is passed on as it stands.
std::string DecodeToUtf8(std::string_view bytes) {
    auto startsWith = [&](std::string_view bom) { return bytes.substr(0, bom.size()) == bom; };
    if (startsWith("\xEF\xBB\xBF")) {
        return std::string(bytes.substr(3));
    }
    if (startsWith("\xFF\xFE")) {
        return Utf16ToUtf8(bytes.substr(2), false);
    }
    if (startsWith("\xFE\xFF")) {
        return Utf16ToUtf8(bytes.substr(2), true);
    }
    return std::string(bytes);
}

// Splits on '\n' and strips one '\r', so CRLF and LF files read alike; "a\n\nb" gives "a", "",
// "b", and a final newline adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (nl == std::string_view::npos) {
            break;
        }
        text.remove_prefix(nl + 1);
    }
    return lines;
}

// find_first_of with a set costs a memchr per character, and values can be long.
std::size_t FindQuoteOrBackslash(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == '"' || s[i] == '\\') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Reads a quoted string starting at s[0] == '"'. Only \\ and \" are escapes;
// any other backslash stays as it was.
std::optional<std::string> ReadQuoted(std::string_view s, std::size_t& pos) {
    std::string out;
    std::size_t i = 1;
    while (true) {
        const std::size_t stop = FindQuoteOrBackslash(s, i);
        if (stop == std::string_view::npos) {
            return std::nullopt;
        }
        out.append(s.substr(i, stop - i));
        if (s[stop] == '"') {
            pos = stop + 1;
            return out;
        }
        // A backslash in the last position has nothing to escape, so the string never closes.
        if (stop + 1 == s.size()) {
            return std::nullopt;  // unterminated
        }
        const char next = s[stop + 1];
        if (next != '\\' && next != '"') {
            out += '\\';
        }
        out += next;
        i = stop + 2;
    }
}

// Every quote and backslash gets a backslash in front, so ReadQuoted reads the written text back
// as exactly the same string.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    while (true) {
        const std::size_t special = FindQuoteOrBackslash(text, 0);
        out.append(text.substr(0, special));
        if (special == std::string_view::npos) {
            break;
        }
        out += '\\';
        out += text[special];
        text.remove_prefix(special + 1);
    }
    out += '"';
}

// "hex:", "hex(7):", "qword:" and the like: letters, an optional (hex
// digits), then a colon.
bool LooksLikeTypedData(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && ((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= 'A' && s[i] <= 'Z'))) {
        ++i;
    }
    if (i == 0) {
        return false;
    }
    if (i < s.size() && s[i] == '(') {
        const std::size_t close = s.find(')', i);
        // Empty parentheses, as in "hex():", are rejected.
        if (close == std::string_view::npos || close == i + 1) {
            return false;
        }
        for (std::size_t j = i + 1; j < close; ++j) {
            if (!std::isxdigit(static_cast<unsigned char>(s[j]))) {
                return false;
            }
        }
        i = close + 1;
    }
    return i < s.size() && s[i] == ':';
}

// At most eight hex digits, so the shifts never overflow 32 bits; "0000000a" gives 10, while
// "0x10" is rejected because 'x' is no digit.
std::optional<uint32_t> ParseDword(std::string_view digits) {
    digits = Trim(digits);
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (const char c : digits) {
        uint32_t d = 0;
        if (c >= '0' && c <= '9') {
            d = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = (value << 4) | d;
    }
    return value;
}

// The lookup ignores case, so the first spelling seen is kept. A reference into subkeys holds only
// until another child is added to the same parent.
RegKeyNode& EnsureChild(RegKeyNode& parent, std::string_view name) {
    if (RegKeyNode* found = parent.FindSubkey(name)) {
        return *found;
    }
    RegKeyNode& added = parent.subkeys.emplace_back();
    added.name = std::string(name);
    return added;
}

// Walks all but the last part; a missing ancestor means there is nothing to delete. Every child
// whose name matches is removed, with its whole subtree.
void RemoveChild(RegKeyNode& top, const std::vector<std::string_view>& parts) {
    RegKeyNode* parent = &top;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        parent = parent->FindSubkey(parts[i]);
        if (parent == nullptr) {
            return;
        }
    }
    auto& kids = parent->subkeys;
    kids.erase(
        std::remove_if(kids.begin(), kids.end(),
                       [&](const RegKeyNode& k) { return RegNamesEqual(k.name, parts.back()); }),
        kids.end());
}

// A value whose name matches, ignoring case, is replaced in place, keeping its position and first
// spelling; the new comments go after its old ones.
void SetEntry(RegKeyNode& key, std::string name, RegValue value,
              std::vector<std::string> comments) {
    if (RegValueEntry* existing = key.FindValue(name)) {
        existing->value = std::move(value);
        existing->comments.insert(existing->comments.end(), comments.begin(), comments.end());
        return;
    }
    key.values.push_back({std::move(name), std::move(value), std::move(comments)});
}

void RemoveEntry(RegKeyNode& key, std::string_view name) {
    auto& values = key.values;
    values.erase(
        std::remove_if(values.begin(), values.end(),
                       [&](const RegValueEntry& v) { return RegNamesEqual(v.name, name); }),
        values.end());
}

class Parser {
  public:
    explicit Parser(RegParseResult& result) : result_(result) {}

    // Leading blank lines are skipped, and a file of only blank lines counts as recognised and
    // empty. Any other first line that is not a header leaves recognised false.
    void Run(const std::vector<std::string_view>& lines) {
        std::size_t i = 0;
        while (i < lines.size() && Trim(lines[i]).empty()) {
            ++i;
        }
        if (i == lines.size()) {
            result_.recognised = true;  // nothing there, nothing to lose
            return;
        }
        const std::string_view header = Trim(lines[i]);
        if (header != kHeader5 && header != kHeader4) {
            return;
        }
        result_.recognised = true;
        // Line answers the last line it consumed, so typed data spread over continuation lines
        // moves i past them.
        for (++i; i < lines.size(); ++i) {
            i = Line(lines, i);
        }
        Flush();
    }

  private:
    // After [-path] the value lines are dropped without counting them; after a malformed section
    // header they are counted as skipped.
    enum class Mode { BeforeSections, InKey, DeletedKey, BadSection };

    // Returns the index of the last line consumed.
    std::size_t Line(const std::vector<std::string_view>& lines, std::size_t index) {
        const std::string_view line = TrimLeft(lines[index]);
        if (TrimRight(line).empty()) {
            return index;
        }
        // Comment lines are kept untrimmed, leading blanks included.
        if (line.front() == ';') {
            pending_.emplace_back(lines[index]);
            return index;
        }
        if (line.front() == '[') {
            // Trailing blanks are trimmed first, so "[Foo]  " still ends with ']'.
            Section(TrimRight(line));
            return index;
        }
        switch (mode_) {
            case Mode::DeletedKey:
                return index;  // the key is gone, so are its values
            case Mode::BeforeSections:
            case Mode::BadSection:
                ++result_.skippedLines;
                return index;
            case Mode::InKey:
                break;
        }
        return Value(lines, index);
    }

    // Comments above a section header belong to that section.
    void Section(std::string_view line) {
        if (line.back() != ']') {
            BadSection();
            return;
        }
        // "[-HKCU\A]" deletes HKCU\A; "[]" and "[-]" are malformed. Pending comments survive a
        // deletion or a bad header and attach to whatever comes next.
        std::string_view path = line.substr(1, line.size() - 2);
        const bool remove = !path.empty() && path.front() == '-';
        if (remove) {
            path.remove_prefix(1);
        }
        std::vector<std::string_view> parts;
        if (path.empty() || !SplitRegPath(path, parts)) {
            BadSection();
            return;
        }
        if (remove) {
            RemoveChild(result_.document.top, parts);
            key_ = nullptr;
            mode_ = Mode::DeletedKey;
            return;
        }
        RegKeyNode* node = &result_.document.top;
        for (const std::string_view part : parts) {
            node = &EnsureChild(*node, part);
        }
        key_ = node;
        mode_ = Mode::InKey;
        TakePending(key_->comments);
    }

    void BadSection() {
        ++result_.skippedLines;
        key_ = nullptr;
        mode_ = Mode::BadSection;
    }

    // "@" names the default value, stored under an empty name. After '=' comes a quoted string,
    // "-" to delete the value, "dword:" digits, or typed data kept as raw text.
    std::size_t Value(const std::vector<std::string_view>& lines, std::size_t index) {
        const std::string_view line = TrimLeft(lines[index]);
        std::string name;
        std::size_t pos = 0;
        if (line.front() == '@') {
            pos = 1;
        } else if (line.front() == '"') {
            std::optional<std::string> quoted = ReadQuoted(line, pos);
            if (!quoted) {
                return Skip(index);
            }
            name = std::move(*quoted);
        } else {
            return Skip(index);
        }
        std::string_view rest = TrimLeft(line.substr(pos));
        if (rest.empty() || rest.front() != '=') {
            return Skip(index);
        }
        rest = TrimLeft(rest.substr(1));
        if (rest.empty()) {
            return Skip(index);
        }
        if (rest.front() == '"') {
            std::size_t end = 0;
            std::optional<std::string> text = ReadQuoted(rest, end);
            // Anything but blanks after the closing quote makes the whole line skipped.
            if (!text || !Trim(rest.substr(end)).empty()) {
                return Skip(index);
            }
            Store(std::move(name), std::move(*text));
            return index;
        }
        // Deleting a value that is not there changes nothing, and the pending comments stay
        // pending.
        if (TrimRight(rest) == "-") {
            RemoveEntry(*key_, name);
            return index;
        }
        if (StartsWithFolded(rest, "dword:")) {
            const std::optional<uint32_t> number = ParseDword(rest.substr(6));
            if (!number) {
                return Skip(index);
            }
            Store(std::move(name), *number);
            return index;
        }
        if (!LooksLikeTypedData(rest)) {
            return Skip(index);
        }
        // The raw text runs from the type prefix on and keeps each trailing backslash.
        // Continuation lines are added untrimmed, joined by '\n', until a line does not end in a
        // backslash or the next line is blank or a section. "hex:01,\" followed by "  02" stores
        // "hex:01,\\\n  02" and answers the second line's index.
        std::string raw(rest);
        std::size_t last = index;
        while (!TrimRight(lines[last]).empty() && TrimRight(lines[last]).back() == '\\' &&
               last + 1 < lines.size()) {
            const std::string_view next = TrimLeft(lines[last + 1]);
            if (TrimRight(next).empty() || next.front() == '[') {
                break;
            }
            ++last;
            raw += '\n';
            raw += lines[last];
        }
        Store(std::move(name), RegRawValue{std::move(raw)});
        return last;
    }

    std::size_t Skip(std::size_t index) {
        ++result_.skippedLines;
        return index;
    }

    // Comments pending above a value line belong to that value.
    void Store(std::string name, RegValue value) {
        std::vector<std::string> comments;
        TakePending(comments);
        SetEntry(*key_, std::move(name), std::move(value), std::move(comments));
    }

    void TakePending(std::vector<std::string>& into) {
        into.insert(into.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }

    // Comments after the last value of a valid final key become that key's trailing comments; any
    // left over go to the document's trailing list.
    void Flush() {
        if (mode_ == Mode::InKey && key_ != nullptr) {
            TakePending(key_->trailing);
        }
        TakePending(result_.document.trailing);
    }

    RegParseResult& result_;
    Mode mode_ = Mode::BeforeSections;
    RegKeyNode* key_ = nullptr;  // the tree only changes shape at the next section line
    std::vector<std::string> pending_;
};

// An empty name is written as @. A dword is written as eight lowercase digits, so 10 becomes
// dword:0000000a, which is 14 characters plus the terminator and fits the buffer.
void AppendValueLine(std::string& out, const RegValueEntry& entry) {
    for (const std::string& comment : entry.comments) {
        out += comment;
        out += '\n';
    }
    if (entry.name.empty()) {
        out += '@';
    } else {
        AppendQuoted(out, entry.name);
    }
    out += '=';
    if (const auto* text = std::get_if<std::string>(&entry.value)) {
        AppendQuoted(out, *text);
    } else if (const auto* number = std::get_if<uint32_t>(&entry.value)) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "dword:%08x", static_cast<unsigned>(*number));
        out += buffer;
    } else {
        out += std::get<RegRawValue>(entry.value).text;
    }
    out += '\n';
}

// A key that only holds subkeys is implied by their sections, so it gets none
// of its own; that keeps the file as short as a person would write it.
void AppendKey(std::string& out, const RegKeyNode& key, const std::string& path, int depth) {
    // A key gets its own header when it holds values or comments, or is a leaf below the top
    // level. With values only in HKCU\Software\App, only [HKCU\Software\App] is written. A
    // top-level key with no values, comments or subkeys is not written at all.
    const bool own = !key.values.empty() || !key.comments.empty() || !key.trailing.empty() ||
                     (key.subkeys.empty() && depth > 1);
    if (own) {
        for (const std::string& comment : key.comments) {
            out += comment;
            out += '\n';
        }
        out += '[';
        out += path;
        out += "]\n";
        for (const RegValueEntry& entry : key.values) {
            AppendValueLine(out, entry);
        }
        for (const std::string& comment : key.trailing) {
            out += comment;
            out += '\n';
        }
        // A blank line ends each section.
        out += '\n';
    }
    for (const RegKeyNode& child : key.subkeys) {
        AppendKey(out, child, path + '\\' + child.name, depth + 1);
    }
}

}  // namespace

bool RegNamesEqual(std::string_view a, std::string_view b) {
    // Folding never changes a byte's length, so names of different sizes can never match.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

RegKeyNode* RegKeyNode::FindSubkey(std::string_view subkey) {
    for (RegKeyNode& k : subkeys) {
        if (RegNamesEqual(k.name, subkey)) {
            return &k;
        }
    }
    return nullptr;
}

// The const overloads reuse the mutable search, which only reads.
const RegKeyNode* RegKeyNode::FindSubkey(std::string_view subkey) const {
    return const_cast<RegKeyNode*>(this)->FindSubkey(subkey);
}

RegValueEntry* RegKeyNode::FindValue(std::string_view valueName) {
    for (RegValueEntry& v : values) {
        if (RegNamesEqual(v.name, valueName)) {
            return &v;
        }
    }
    return nullptr;
}

const RegValueEntry* RegKeyNode::FindValue(std::string_view valueName) const {
    return const_cast<RegKeyNode*>(this)->FindValue(valueName);
}

// Value lines under a deleted key are not counted, so they never make a result lossy.
bool RegParseResult::Lossy() const {
    return !recognised || skippedLines > 0;
}

RegParseResult ParseRegFile(std::string_view bytes) {
    RegParseResult result;
    // The lines are views into text, and the parser copies everything it keeps into its own
    // strings, so nothing refers to text after it goes.
    const std::string text = DecodeToUtf8(bytes);
    Parser(result).Run(SplitLines(text));
    // An unrecognised file yields an empty document with recognised false.
    if (!result.recognised) {
        result.document = RegDocument{};
    }
    return result;
}

// The header is always version 5, even for a file read as REGEDIT4. top itself gets no section,
// only its subkeys.
std::string WriteRegFile(const RegDocument& document) {
    std::string out;
    out += kHeader5;
    out += "\n\n";
    for (const RegKeyNode& root : document.top.subkeys) {
        AppendKey(out, root, root.name, 1);
    }
    for (const std::string& comment : document.trailing) {
        out += comment;
        out += '\n';
    }
    return out;
}

// "HKCU\Software" gives {"HKCU", "Software"}. A doubled, leading or trailing backslash makes an
// empty part, which clears parts and answers false. The parts are views into path, so path must
// outlive them.
bool SplitRegPath(std::string_view path, std::vector<std::string_view>& parts) {
    parts.clear();
    if (path.empty()) {
        return true;
    }
    if (!RegTextStorable(path)) {
        return false;
    }
    while (true) {
        const std::size_t slash = path.find('\\');
        const std::string_view part = path.substr(0, slash);
        if (part.empty()) {
            parts.clear();
            return false;
        }
        parts.push_back(part);
        if (slash == std::string_view::npos) {
            return true;
        }
        path.remove_prefix(slash + 1);
    }
}

// A CR or LF would split the text across lines when the file is read back, so such text is
// refused, as is a NUL.
bool RegTextStorable(std::string_view text) {
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') {
            return false;
        }
    }
    return true;
}

}  // namespace harbrook::platform
