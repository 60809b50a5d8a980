#include "platform/text_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrook::platform {
namespace {

// The comparisons take a shortcut while both texts are ASCII; whatever path
// they take, they must order and match exactly as the folded texts do, or
// keys inserted under one order are not found under the other.
TEST(CompareIgnoringCase, OrdersExactlyAsTheFoldedTexts) {
    using namespace std::string_literals;
    const std::vector<std::string> texts = {
        ""s,
        "a"s,
        "A"s,
        "ab"s,
        "AB"s,
        "aB"s,
        "abc"s,
        "b"s,
        "Z"s,
        "z"s,
        "["s,  // between 'Z' and 'a': orders differently before and after folding
        "_"s,
        "`"s,
        "@"s,
        "\x7f"s,
        "src/Main.cpp"s,
        "SRC/main.CPP"s,
        "src/main.cpp.bak"s,
        "src/Mainz"s,
        "Ärger"s,
        "ärger"s,
        "ärgeR"s,
        "Ärgerlich"s,
        "a\xc3\x84"s,     // "aÄ": non-ASCII after an equal ASCII prefix
        "A\xc3\xa4"s,     // "Aä"
        "a\xc3\xa4x"s,    // "aäx"
        "\xce\xa3"s,      // "Σ"
        "\xcf\x83"s,      // "σ"
        "\xe2\x84\xaa"s,  // KELVIN SIGN, folds to ASCII "k"
        "k"s,
        "K"s,
        "\xe2\x84\xaa"
        "b"s,
        "kB"s,
        "\xc4\xb0"s,  // capital I with dot above
        "i"s,
        "\xff"s,  // invalid bytes stay as they are
        "a\xff"s,
        "A\xff"s,
        "a\xfe"s,
        "a\xc3"s,  // truncated sequence
        "A\xc3"s,
        "a\xc3\x28"s,         // lead byte followed by ASCII
        "a\x80"s,             // lone continuation byte
        "\xed\xa0\x80"s,      // encoded surrogate: invalid
        "\xf0\x9f\x98\x80"s,  // four-byte sequence
        "\xf0\x9f\x98"s,
        // Long shared prefixes, differing or turning non-ASCII past eight bytes.
        "/home/user/project/Folder/Main.cpp"s,
        "/home/user/project/folder/main.CPP"s,
        "/home/user/project/folder/main.cpp2"s,
        "/home/user/project/folder_x"s,
        "/home/user/project/Folder/\xc3\x84rger"s,
        "/home/user/project/folder/\xc3\xa4rger"s,
        "/home/user/project/folder/\xff"s,
        "/home/user/project/\xe2\x84\xaa"s,
        "/HOME/USER/PROJECT/K"s,
        "a\0b"s,
        "A\0B"s,
        "a\0c"s,
    };
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            const std::string foldedA = FoldCase(a);
            const std::string foldedB = FoldCase(b);
            EXPECT_EQ(LessIgnoringCase{}(a, b), foldedA < foldedB)
                << testing::PrintToString(a) << " < " << testing::PrintToString(b);
            EXPECT_EQ(EqualsIgnoringCase(a, b), foldedA == foldedB)
                << testing::PrintToString(a) << " == " << testing::PrintToString(b);
        }
    }
    // The table must reach the cases it is there for.
    EXPECT_TRUE(LessIgnoringCase{}("[", "a"));
    EXPECT_FALSE(LessIgnoringCase{}("a", "["));
    EXPECT_TRUE(EqualsIgnoringCase("a\xc3\x84", "A\xc3\xa4"));
    EXPECT_FALSE(EqualsIgnoringCase("a\xff", "a\xfe"));
}

}  // namespace
}  // namespace harbrook::platform
