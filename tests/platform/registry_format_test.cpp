/*
 * Tests the reader and writer for the registry editor's text export format. ParseRegFile takes
 * bytes in UTF-8, UTF-8 with a BOM or UTF-16LE, with LF or CRLF and either header, and builds a
 * RegDocument whose top node holds RegKeyNode subkeys with their values and comments; WriteRegFile
 * turns the tree back into version 5.00 text with LF line ends. The tests cover round trips,
 * case-insensitive lookup, comments staying with the line below them, deletion lines, implied
 * parent keys, and the skippedLines count and Lossy flag. Find, SubkeyNames and ValueNames are
 * local helpers over the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/reg_file_format.h"
#include "test_files.h"

namespace harbrook::platform {
namespace {

using testing::Utf16le;
using testing::WithCrlf;

// Splits a backslash path with SplitRegPath and walks FindSubkey part by part from document.top; a
// malformed path or any missing part gives nullptr.
const RegKeyNode* Find(const RegDocument& document, std::string_view path) {
    std::vector<std::string_view> parts;
    if (!SplitRegPath(path, parts)) {
        return nullptr;
    }
    const RegKeyNode* node = &document.top;
    for (const std::string_view part : parts) {
        node = node->FindSubkey(part);
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

// Names in stored order, so tests check order as well as presence.
std::vector<std::string> SubkeyNames(const RegKeyNode& key) {
    std::vector<std::string> names;
    for (const RegKeyNode& child : key.subkeys) {
        names.push_back(child.name);
    }
    return names;
}

std::vector<std::string> ValueNames(const RegKeyNode& key) {
    std::vector<std::string> names;
    for (const RegValueEntry& entry : key.values) {
        names.push_back(entry.name);
    }
    return names;
}

// A hex value continued over two lines by a trailing backslash and an indent; kHexText is the same
// without the name and final newline, the form the parser keeps as raw text.
constexpr std::string_view kHexLines =
    "\"Blob\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
    "  16,17,18,19,1a\n";
constexpr std::string_view kHexText =
    "hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
    "  16,17,18,19,1a";

// Builds a file as a person might write it: header, blank lines, a comment, escaped quotes and
// backslashes in a string, an uppercase dword, the default value @, hex values over two lines, a
// qword, and a second section for a subkey.
std::string HandWritten(std::string_view header) {
    std::string text(header);
    text +=
        "\n"
        "\n"
        "; settings for the provider\n"
        "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook]\n"
        "\"Path\"=\"C:\\\\Program Files\\\\Tool \\\"x\\\"\"\n"
        "\"Count\"=dword:0000000A\n"
        "@=\"default\"\n";
    text += kHexLines;
    text +=
        "\"Paths\"=hex(7):41,00,00,00,\\\n"
        "  00,00\n"
        "\"Big\"=qword:0000000000000001\n"
        "\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook\\SVN]\n"
        "\"Depth\"=dword:ffffffff\n";
    return text;
}

TEST(RegFileFormat, WritesTheEditorsTextFormat) {
    RegDocument document;
    // The tree is built by hand with HKEY_CURRENT_USER as a child of top; the writer joins names
    // down the tree into each section path.
    RegKeyNode& root = document.top.subkeys.emplace_back();
    root.name = "HKEY_CURRENT_USER";
    RegKeyNode& software = root.subkeys.emplace_back();
    software.name = "Software";
    RegKeyNode& product = software.subkeys.emplace_back();
    product.name = "Harbrook";
    product.values.push_back({"Path", std::string("C:\\dir \"q\""), {}});
    product.values.push_back({"Count", uint32_t{10}, {}});
    product.values.push_back({"", std::string("dflt"), {}});
    // Raw value text is written exactly as given, continuation line included.
    product.values.push_back({"Blob", RegRawValue{"hex:01,\\\n  02"}, {}});
    // A key without values still gets its own section.
    RegKeyNode& empty = product.subkeys.emplace_back();
    empty.name = "Empty";

    // Expected: the 5.00 header and a blank line after it and after each section, a lowercase
    // dword, @ for the empty name, and no section for HKEY_CURRENT_USER or Software, which hold no
    // values.
    const std::string expected =
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Harbrook]\n"
        "\"Path\"=\"C:\\\\dir \\\"q\\\"\"\n"
        "\"Count\"=dword:0000000a\n"
        "@=\"dflt\"\n"
        "\"Blob\"=hex:01,\\\n"
        "  02\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Harbrook\\Empty]\n"
        "\n";
    const std::string written = WriteRegFile(document);
    EXPECT_EQ(written, expected);

    const RegParseResult reread = ParseRegFile(written);
    ASSERT_TRUE(reread.recognised);
    // A round trip of the writer's own output skips nothing.
    EXPECT_EQ(reread.skippedLines, 0u);
    const RegKeyNode* key = Find(reread.document, "HKEY_CURRENT_USER\\Software\\Harbrook");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), 4u);
    EXPECT_EQ(key->values[0].value, RegValue(std::string("C:\\dir \"q\"")));
    EXPECT_EQ(key->values[1].value, RegValue(uint32_t{10}));
    EXPECT_EQ(key->values[3].value, RegValue(RegRawValue{"hex:01,\\\n  02"}));
    EXPECT_NE(Find(reread.document, "HKEY_CURRENT_USER\\Software\\Harbrook\\Empty"), nullptr);
}

// One way of storing the same file: bom8 adds a UTF-8 BOM, utf16 converts to UTF-16LE, which
// brings its own BOM so bom8 is then unused, and crlf changes the line ends.
struct Encoding {
    const char* label;
    std::string_view header;
    bool bom8;
    bool utf16;
    bool crlf;
};

TEST(RegFileFormat, ReadsFilesWrittenOrExportedByHand) {
    const Encoding encodings[] = {
        {"utf8 v5", "Windows Registry Editor Version 5.00", false, false, false},
        {"utf8 bom v5 crlf", "Windows Registry Editor Version 5.00", true, false, true},
        {"utf16le bom crlf v5", "Windows Registry Editor Version 5.00", false, true, true},
        {"regedit4 crlf", "REGEDIT4", false, false, true},
        {"utf16le regedit4", "REGEDIT4", false, true, false},
    };
    for (const Encoding& encoding : encodings) {
        SCOPED_TRACE(encoding.label);
        std::string text = HandWritten(encoding.header);
        // CRLF is applied before the UTF-16 conversion so each line end becomes two UTF-16 units.
        if (encoding.crlf) {
            text = WithCrlf(text);
        }
        if (encoding.utf16) {
            text = Utf16le(text);
        } else if (encoding.bom8) {
            text = "\xEF\xBB\xBF" + text;
        }
        const RegParseResult parsed = ParseRegFile(text);
        ASSERT_TRUE(parsed.recognised);
        EXPECT_EQ(parsed.skippedLines, 0u);
        const RegKeyNode* key =
            Find(parsed.document, "HKEY_CURRENT_USER\\software\\VESTREL SOFTWARE\\harbrook");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(ValueNames(*key),
                  (std::vector<std::string>{"Path", "Count", "", "Blob", "Paths", "Big"}));
        EXPECT_EQ(key->values[0].value, RegValue(std::string("C:\\Program Files\\Tool \"x\"")));
        EXPECT_EQ(key->values[1].value, RegValue(uint32_t{10}));
        EXPECT_EQ(key->values[2].value, RegValue(std::string("default")));
        EXPECT_EQ(key->values[3].value, RegValue(RegRawValue{std::string(kHexText)}));
        EXPECT_EQ(key->values[4].value, RegValue(RegRawValue{"hex(7):41,00,00,00,\\\n  00,00"}));
        EXPECT_EQ(key->values[5].value, RegValue(RegRawValue{"qword:0000000000000001"}));
        // The comment above the section header is stored on that key.
        ASSERT_EQ(key->comments.size(), 1u);
        EXPECT_EQ(key->comments[0], "; settings for the provider");
        EXPECT_EQ(SubkeyNames(*key), std::vector<std::string>{"SVN"});
        // dword:ffffffff reads as the full 32-bit maximum.
        EXPECT_EQ(key->subkeys[0].values.at(0).value, RegValue(uint32_t{0xFFFFFFFFu}));

        // Rewriting keeps the values we do not interpret byte for byte, and the comment.
        const std::string rewritten = WriteRegFile(parsed.document);
        // The writer emits UTF-8 with LF whatever the input was, so the original hex lines can be
        // found verbatim.
        EXPECT_NE(rewritten.find(kHexLines), std::string::npos) << rewritten;
        EXPECT_NE(rewritten.find("; settings for the provider\n[HKEY_CURRENT_USER"),
                  std::string::npos);
    }
}

TEST(RegFileFormat, CommentsStayWithWhatTheyStoodAbove) {
    const RegParseResult parsed = ParseRegFile(
        "REGEDIT4\n"
        "; about A\n"
        "[HKEY_CURRENT_USER\\A]\n"
        "; about x\n"
        "\"x\"=\"1\"\n"
        "; about the removed value\n"
        "\"gone\"=\"2\"\n"
        "\n"
        "  ; about B, indented\n"
        "[HKEY_CURRENT_USER\\B]\n"
        "\"y\"=dword:00000001\n"
        "; the end\n");
    RegDocument document = parsed.document;
    RegKeyNode* a = document.top.FindSubkey("HKEY_CURRENT_USER")->FindSubkey("A");
    // Removing "gone" drops the comment stored with it while the others keep theirs; the indented
    // comment keeps its indent and the trailing comment stays at the end of B.
    a->values.erase(a->values.begin() + 1);
    EXPECT_EQ(WriteRegFile(document),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "; about A\n"
              "[HKEY_CURRENT_USER\\A]\n"
              "; about x\n"
              "\"x\"=\"1\"\n"
              "\n"
              "  ; about B, indented\n"
              "[HKEY_CURRENT_USER\\B]\n"
              "\"y\"=dword:00000001\n"
              "; the end\n"
              "\n");
}

TEST(RegFileFormat, DecodesUtf16SurrogatesToUtf8) {
    std::string text = Utf16le("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"");
    text += std::string("\x3D\xD8\x00\xDE", 4);  // U+1F600 as a surrogate pair
    text += std::string("\xE9\x00", 2);          // U+00E9
    // substr(2) drops the BOM that Utf16le puts in front, since this piece continues the same
    // text.
    text += Utf16le("\"\n").substr(2);
    const RegParseResult parsed = ParseRegFile(text);
    const RegKeyNode* key = Find(parsed.document, "HKEY_CURRENT_USER\\K");
    ASSERT_NE(key, nullptr);
    // The surrogate pair becomes one four-byte UTF-8 sequence and U+00E9 two bytes.
    EXPECT_EQ(key->values.at(0).value, RegValue(std::string("\xF0\x9F\x98\x80\xC3\xA9")));
}

TEST(RegFileFormat, SectionsImplyTheirParentsWhichAreNotWrittenBack) {
    const RegParseResult parsed = ParseRegFile(
        "REGEDIT4\n"
        "[HKEY_CURRENT_USER\\A\\B\\C]\n"
        "[HKEY_CURRENT_USER\\A\\D]\n"
        "[HKEY_CURRENT_USER\\a\\b]\n"
        "\"v\"=dword:1\n");
    // The third header differs from A\B only in case, so it reopens B instead of adding a key, and
    // dword:1 with fewer than eight digits is still accepted.
    ASSERT_EQ(parsed.skippedLines, 0u);
    const RegKeyNode* a = Find(parsed.document, "HKEY_CURRENT_USER\\A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(SubkeyNames(*a), (std::vector<std::string>{"B", "D"}));
    ASSERT_NE(Find(parsed.document, "HKEY_CURRENT_USER\\A\\B"), nullptr);
    EXPECT_EQ(Find(parsed.document, "HKEY_CURRENT_USER\\A\\B")->values.size(), 1u);

    const std::string written = WriteRegFile(parsed.document);
    // A has no values and no section of its own, so none is written; its children bring it back on
    // reading.
    EXPECT_EQ(written.find("[HKEY_CURRENT_USER\\A]"), std::string::npos) << written;
    const RegParseResult reread = ParseRegFile(written);
    // Writing the reread tree gives the same text, so the output is stable.
    EXPECT_EQ(WriteRegFile(reread.document), written);
    EXPECT_EQ(SubkeyNames(*Find(reread.document, "HKEY_CURRENT_USER\\A")),
              (std::vector<std::string>{"B", "D"}));
    EXPECT_NE(Find(reread.document, "HKEY_CURRENT_USER\\A\\B\\C"), nullptr);
}

TEST(RegFileFormat, DeletionLinesLeaveTheKeyOrValueAbsent) {
    const RegParseResult parsed = ParseRegFile(
        "Windows Registry Editor Version 5.00\n"
        "[HKEY_CURRENT_USER\\Keep]\n"
        "\"a\"=\"1\"\n"
        "\"b\"=\"2\"\n"
        "\"A\"=-\n"
        "[HKEY_CURRENT_USER\\Gone\\Child]\n"
        "\"x\"=\"1\"\n"
        "[-HKEY_CURRENT_USER\\Gone]\n"
        "\"ignored\"=\"because the key is deleted\"\n"
        "[-HKEY_CURRENT_USER\\NeverThere]\n");
    // A "=-" value line deletes a value, matched ignoring case, so "A"=- removes a; a header with
    // a leading minus deletes the key and its subkeys and drops the value lines under it; deleting
    // a key that was never there is no error, and none of this counts as lossy.
    EXPECT_FALSE(parsed.Lossy());
    const RegKeyNode* keep = Find(parsed.document, "HKEY_CURRENT_USER\\Keep");
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(ValueNames(*keep), std::vector<std::string>{"b"});
    EXPECT_EQ(Find(parsed.document, "HKEY_CURRENT_USER\\Gone"), nullptr);
    EXPECT_EQ(SubkeyNames(*Find(parsed.document, "HKEY_CURRENT_USER")),
              std::vector<std::string>{"Keep"});
}

TEST(RegFileFormat, SkipsMalformedLinesAndKeepsTheRest) {
    // Each line breaks a different rule: name quoting, the equals sign, text after a value, an
    // unclosed string, a dword with too many, bad or no digits, an empty value, bare words, a bad
    // hex type, and an unquoted name.
    const char* malformed[] = {
        "\"unterminated=\"x\"",
        "\"name\" \"no equals\"",
        "\"name\"=\"trailing\" junk",
        "\"name\"=\"unterminated",
        "\"name\"=dword:123456789",
        "\"name\"=dword:12g4",
        "\"name\"=dword:",
        "\"name\"=",
        "\"name\"=bare words",
        "\"name\"=hex(zz):00",
        "name=\"no quotes\"",
        "garbage line",
    };
    for (const char* line : malformed) {
        SCOPED_TRACE(line);
        // Each bad line sits between two good values, showing the parser resumes at the next line.
        const std::string text =
            std::string("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"before\"=\"1\"\n") + line +
            "\n\"after\"=dword:00000002\n";
        const RegParseResult parsed = ParseRegFile(text);
        EXPECT_TRUE(parsed.recognised);
        EXPECT_EQ(parsed.skippedLines, 1u);
        EXPECT_TRUE(parsed.Lossy());
        const RegKeyNode* key = Find(parsed.document, "HKEY_CURRENT_USER\\K");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(ValueNames(*key), (std::vector<std::string>{"before", "after"}));
    }

    // A broken section header loses its values, and the parse says so.
    const RegParseResult badSection = ParseRegFile(
        "REGEDIT4\n[HKEY_CURRENT_USER\\\\Double]\n\"v\"=\"1\"\n[HKEY_CURRENT_USER\\Ok]\n\"w\"="
        "\"2\"\n");
    // The doubled backslash leaves an empty key name, so the header is rejected and its value line
    // has no key to go in: two lines skipped.
    EXPECT_EQ(badSection.skippedLines, 2u);
    EXPECT_NE(Find(badSection.document, "HKEY_CURRENT_USER\\Ok"), nullptr);
}

TEST(RegFileFormat, TextThatIsNoRegistryFileReadsAsEmpty) {
    using namespace std::string_literals;
    // Binary junk before the header, a missing header, UTF-16 text without one, and an unknown
    // version number.
    const std::string garbage[] = {
        "\x00\x01\x02\xff garbage\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"1\"\n"s,
        "[HKEY_CURRENT_USER\\K]\n\"v\"=\"1\"\n",  // no header
        Utf16le("not a registry file\n"),
        "Windows Registry Editor Version 4.00\n",
    };
    for (const std::string& text : garbage) {
        const RegParseResult parsed = ParseRegFile(text);
        EXPECT_FALSE(parsed.recognised);
        EXPECT_TRUE(parsed.Lossy());
        // An unrecognised file gives an empty tree, not the sections found after the junk.
        EXPECT_TRUE(parsed.document.top.subkeys.empty());
    }
    // Blank lines alone lose nothing, so Lossy is false even though there is no header.
    const RegParseResult blank = ParseRegFile("\n\r\n  \n");
    EXPECT_FALSE(blank.Lossy());
}

}  // namespace
}  // namespace harbrook::platform
