// What is answered from the text of a path or URL, and the text converters.

#include "infra/path_text.h"

#include <gtest/gtest.h>

#include <string>

#include "infra/text_conversion.h"

namespace harbrook::infra {
namespace {

// Comparison ignores letter case and the kind of separator, and the match must end on a whole
// name: /w/Project merely starts with /w/Proj. A path equal to the base counts as inside.
TEST(PathText, IsPathInsideIgnoresCaseAndStopsAtNameBoundaries) {
    struct Case {
        const char* base;
        const char* path;
        bool inside;
    };
    const Case cases[] = {
        {"/w/Proj", "/w/Proj", true},
        {"/w/Proj", "/W/proj/src/a.cpp", true},
        {"/w/Proj", "/w/proj\\src", true},
        {"/w/Proj", "/w/Project", false},  // shares only a prefix
        {"/w/Proj", "/w/Pro", false},
        {"/w/Proj", "/x/Proj/a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPathInside(c.base, c.path), c.inside) << c.base << " " << c.path;
    }
}

// There must be a scheme, then "://", then at least one character. A scheme holding a slash, as in
// "C:/dir" or "a/b", does not count. A plus inside the scheme is allowed, and a single slash after
// the colon is not enough.
TEST(PathText, IsURLNeedsASchemeAndSomethingAfterTheSeparator) {
    struct Case {
        const char* text;
        bool url;
    };
    const Case cases[] = {
        {"svn://host/x", true},  {"file:///srv/repo", true}, {"svn+ssh://h/r", true},
        {"/home/user/x", false}, {"C:/dir://x", false},      {"a/b://c", false},
        {"svn://", false},       {"://host", false},         {"svn:/host", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsURL(c.text), c.url) << c.text;
    }
}

// Each escape becomes one byte, and lowercase hex (%2f) is accepted. A lone % or a cut-short %4
// stays as typed. After an invalid %zz, or a % followed by another %, decoding resumes at the next
// character, so %41 is still decoded.
TEST(PathText, DecodeUrlEscapesDecodesOnlyWholeEscapes) {
    EXPECT_EQ(DecodeUrlEscapes("file:///w/my%20folder/%C3%A4%2f"), "file:///w/my folder/\xC3\xA4/");
    EXPECT_EQ(DecodeUrlEscapes("100%"), "100%");
    EXPECT_EQ(DecodeUrlEscapes("a%4"), "a%4");
    EXPECT_EQ(DecodeUrlEscapes("%zz%%41"), "%zz%A");
}

TEST(TextConversion, AnsiToUtf8KeepsWellFormedTextAndReplacesTheRest) {
    const std::string good = "plain \xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E";  // ä € 𝄞
    EXPECT_EQ(AnsiToUtf8(good.c_str()), good);
    // r is what every bad sequence is replaced with.
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    };
    // A sequence that is complete in length but not allowed is replaced byte by byte. A sequence
    // broken off by a byte that cannot continue it gets a single r, and that byte is then read on
    // its own.
    const Case cases[] = {
        {"a\xC3", "a" + r},                   // cut short at the end
        {"\xE2\x82x", r + "x"},               // one replacement for the started character
        {"\xC0\xAF", r + r},                  // overlong
        {"\xED\xA0\x80", r + r + r},          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
        {"\xFF", r},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf8(c.in), c.out);
    }
    // A null pointer gives an empty result rather than failing.
    EXPECT_EQ(AnsiToUtf8(static_cast<const char*>(nullptr)), "");
}

TEST(TextConversion, WideToAnsiWritesUtf8) {
    EXPECT_EQ(WideToAnsi(L"a\u00E4\u20AC\U0001D11E"), "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E");
    // An unpaired surrogate value and a value beyond the Unicode range each become a single
    // replacement sequence.
    const wchar_t invalid[] = {L'x', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000),
                               0};
    EXPECT_EQ(WideToAnsi(invalid), "x\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(WideToAnsi(static_cast<const wchar_t*>(nullptr)), "");
}

}  // namespace
}  // namespace harbrook::infra
