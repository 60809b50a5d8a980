// What a status code means to the IDE: status bits, change kinds, and how a
// code is made from the client's status text.

#include "provider/status_bits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "harbrook/scc.h"
#include "provider/client/svn_values.h"

namespace harbrook::provider::testing {
namespace {

// Every switch is on, so each case shows all the bits its columns can give; cases that need a
// switch off spell all three out.
constexpr StatusSwitches kAllOn{true, true, true};

// Each code has nine columns. StatusBits gets the code, whether the file is named in the marker
// file, and the switches, and its result is compared with the expected bits.
TEST(StatusBits, EachColumnGivesItsBits) {
    struct Case {
        const char* code;
        bool inMarkerFile;
        StatusSwitches switches;
        int32_t bits;
    };
    // Worked from the cases: turning the second switch off drops 0x1002 from "M" (0x1003 to 0x1),
    // the first drops it from "K" (0x100B to 0x9), and the third drops the marker-file bits from
    // "?" (0x1002 to 0). "M    K *M" is 0x1003 | 0x100B | 0x21 = 0x102B.
    const Case cases[] = {
        {"         ", false, kAllOn, 0x1},
        {"M        ", false, kAllOn, 0x1003},
        {"M        ", false, {true, false, true}, 0x1},
        {"A        ", false, kAllOn, 0x1003},
        {"D        ", false, kAllOn, 0x1003},
        {"?        ", false, kAllOn, 0x0},
        {"?        ", true, kAllOn, 0x1002},
        {"?        ", true, {true, true, false}, 0x0},
        {"         ", true, kAllOn, 0x1003},
        {"     K   ", false, kAllOn, 0x100B},
        {"     K   ", false, {false, true, true}, 0x9},
        {"     O   ", false, kAllOn, 0xD},
        {"       *M", false, kAllOn, 0x21},
        {"C        ", false, kAllOn, 0x101},
        {"M    K *M", false, kAllOn, 0x102B},
        {"", false, kAllOn, 0x1},  // an empty code is not "unversioned"
    };
    for (const Case& c : cases) {
        // Brackets make trailing blanks visible in a failure message.
        EXPECT_EQ(StatusBits(c.code, c.inMarkerFile, c.switches), c.bits) << "[" << c.code << "]";
    }
}

TEST(StatusBits, ColumnsBeyondAShortCodeAreBlank) {
    // Each code ends right before the column a rule reads; the byte after it
    // holds what the rule looks for, and must not be read.
    const std::string lockAfter = "     K";
    const std::string newerAfter = "       *";
    // The view ends one byte before the "K", but that byte still lies in the string's memory. A
    // result of 0x1 shows that StatusBits stops at the view's length.
    EXPECT_EQ(StatusBits(std::string_view(lockAfter).substr(0, 5), false, kAllOn), 0x1);
    EXPECT_EQ(StatusBits(std::string_view(newerAfter).substr(0, 7), false, kAllOn), 0x1);
    // Only the full eight-column text reaches the "*" at index 7.
    EXPECT_FALSE(IsNewerInRepository(std::string_view(newerAfter).substr(0, 7)));
    EXPECT_TRUE(IsNewerInRepository(newerAfter));

    const std::string deletedAfter = "       *D";
    // Cut before the "D", the "*" alone gives the same kinds as the "       * " case below:
    // unknown when the file is on disk, nonexistent when it is missing.
    EXPECT_EQ(ChangeKind(std::string_view(deletedAfter).substr(0, 8), true), SCC_CHANGE_UNKNOWN);
    EXPECT_EQ(ChangeKind(std::string_view(deletedAfter).substr(0, 8), false),
              SCC_CHANGE_NONEXISTENT);
}

TEST(StatusBits, ChangeKindsOnDiskAndMissing) {
    struct Case {
        // An absent code (nullopt) is tested apart from any text; ChangeKind takes an optional
        // view.
        std::optional<std::string> code;
        bool onDisk;
        int32_t kind;
    };
    // On disk, the local column decides first. When the file is missing, a "*" with "M" or "R"
    // counts as added in the repository. "?" or no code at all means the file does not exist.
    const Case cases[] = {
        {"?        ", true, SCC_CHANGE_LOCAL_ADDED},
        {"A        ", true, SCC_CHANGE_LOCAL_ADDED},
        {"D        ", true, SCC_CHANGE_LOCAL_DELETED},
        {"D      *M", true, SCC_CHANGE_LOCAL_DELETED},  // the local state comes first
        {"       *D", true, SCC_CHANGE_DATABASE_DELETED},
        {"       *A", true, SCC_CHANGE_DATABASE_ADDED},
        {"       *M", true, SCC_CHANGE_DIFFERENT},
        {"M      *R", true, SCC_CHANGE_DIFFERENT},
        {"M        ", true, SCC_CHANGE_UNKNOWN},
        {"        M", true, SCC_CHANGE_UNKNOWN},  // a change letter without "*" says nothing
        {std::nullopt, true, SCC_CHANGE_UNKNOWN},
        {"       *D", false, SCC_CHANGE_DATABASE_DELETED},
        {"       *A", false, SCC_CHANGE_DATABASE_ADDED},
        {"       *M", false, SCC_CHANGE_DATABASE_ADDED},
        {"       *R", false, SCC_CHANGE_DATABASE_ADDED},
        {"       * ", false, SCC_CHANGE_NONEXISTENT},
        {"!        ", false, SCC_CHANGE_LOCAL_DELETED},
        {"D        ", false, SCC_CHANGE_LOCAL_DELETED},
        {"?        ", false, SCC_CHANGE_NONEXISTENT},
        {std::nullopt, false, SCC_CHANGE_NONEXISTENT},
    };
    for (const Case& c : cases) {
        // The view points into c.code, which lives through the whole loop body.
        const std::optional<std::string_view> code =
            c.code ? std::optional<std::string_view>(*c.code) : std::nullopt;
        // An absent code prints as "none" in the failure message.
        EXPECT_EQ(ChangeKind(code, c.onDisk), c.kind)
            << "[" << c.code.value_or("none") << "] on disk " << c.onDisk;
    }
}

TEST(StatusBits, CodesAreEightColumnsAndTheRepositoryChange) {
    // The first eight columns of the text become the code, and the letter for the repository
    // change is appended as the ninth. Everything from index 8 on becomes extra, here "     3
    // 2 alice".
    const StatusCode modified =
        MakeStatusCode("M            3      2 alice", client::kStatusModified);
    EXPECT_EQ(modified.code, "M       M");
    EXPECT_EQ(modified.extra, "     3      2 alice");

    // A one-column text is padded with blanks to eight columns, and kStatusNone adds a blank
    // ninth.
    const StatusCode unversioned = MakeStatusCode("?", client::kStatusNone);
    EXPECT_EQ(unversioned.code, "?        ");
    EXPECT_EQ(unversioned.extra, "");
    EXPECT_EQ(MakeStatusCode("       *", client::kStatusAdded).code, "       *A");
    // With an empty text and -1, the code is all nine columns blank.
    EXPECT_EQ(MakeStatusCode("", -1).code, "         ");

    EXPECT_EQ(RepositoryChangeLetter(client::kStatusAdded), 'A');
    EXPECT_EQ(RepositoryChangeLetter(client::kStatusDeleted), 'D');
    EXPECT_EQ(RepositoryChangeLetter(client::kStatusReplaced), 'R');
    EXPECT_EQ(RepositoryChangeLetter(client::kStatusModified), 'M');
    // Any value other than the four changes, including 0 and -1, gives a blank.
    for (const int32_t other : {-1, 0, int32_t{client::kStatusNone}, int32_t{client::kStatusNormal},
                                int32_t{client::kStatusConflicted}}) {
        EXPECT_EQ(RepositoryChangeLetter(other), ' ') << other;
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
