// Reading old-style svn:externals lines and finding the entry that covers a
// path below the folder that defines them.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "provider/externals_definition.h"

namespace harbrook::provider {

void PrintTo(const ExternalsEntry& entry, std::ostream* out) {
    *out << "{" << entry.folder << ", " << entry.revision << ", " << entry.url << "}";
}

namespace {

TEST(ExternalsDefinition, LinesOfTwoToFourWordsGiveEntries) {
    const std::string text =
        "lib\\ext  http://h/lib\r\n"       // backslashes become slashes
        "\r\n\r\n"                         // empty lines between
        "pinned -r 42 svn://h/p\n"         // "-r" as a word of its own
        "joined\t-r7   svn://h/j extra\n"  // "-rN" joined, a fourth word ignored
        "short -r svn://h/s\n"             // "-r" alone needs four words
        "lone\n"                           // one word
        "a b c d e\n"                      // five words
        "two words";
    EXPECT_EQ(ParseExternalsDefinition(text),
              (std::vector<ExternalsEntry>{{"lib/ext", "", "http://h/lib"},
                                           {"pinned", "42", "svn://h/p"},
                                           {"joined", "7", "svn://h/j"},
                                           {"two", "", "words"}}));
    EXPECT_TRUE(ParseExternalsDefinition("").empty());
}

TEST(ExternalsDefinition, NewStyleLinesPutTheUrlFirst) {
    const std::string text =
        "http://h/lib lib/ext\n"
        "-r 42 svn://h/p pinned\n"
        "-r7 svn://h/j joined\n"
        "svn://h/peg@12 pegged\n"
        "-r 3 svn://h/both@12 both\n"  // the operative revision wins over the peg
        "svn://user@h/at at\n";        // an "@" before the host is no peg
    EXPECT_EQ(ParseExternalsDefinition(text),
              (std::vector<ExternalsEntry>{{"lib/ext", "", "http://h/lib"},
                                           {"pinned", "42", "svn://h/p"},
                                           {"joined", "7", "svn://h/j"},
                                           {"pegged", "12", "svn://h/peg"},
                                           {"both", "3", "svn://h/both"},
                                           {"at", "", "svn://user@h/at"}}));
}

TEST(ExternalsDefinition, AnEntryCoversItsFolderAndWhatIsBelowIt) {
    const std::vector<ExternalsEntry> entries{
        {"Other", "", "u0"}, {"Lib", "", "u1"}, {"lib/src", "", "u2"}};
    struct Case {
        const char* relative;
        std::optional<size_t> index;
        const char* remainder;
    };
    for (const Case& c : {
             Case{"lib", 1, ""},
             Case{"lib/src", 1, "/src"},  // the first matching entry wins
             Case{"LIB\\src\\deep", 1, "\\src\\deep"},
             Case{"library", std::nullopt, ""},
             Case{"li", std::nullopt, ""},
             Case{"other/x", 0, "/x"},
             Case{"", std::nullopt, ""},
         }) {
        SCOPED_TRACE(c.relative);
        const auto match = MatchExternalsEntry(entries, c.relative);
        ASSERT_EQ(match.has_value(), c.index.has_value());
        if (match) {
            EXPECT_EQ(match->index, *c.index);
            EXPECT_EQ(match->remainder, c.remainder);
        }
    }
}

}  // namespace
}  // namespace harbrook::provider
