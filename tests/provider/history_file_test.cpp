// File and project logs against `svn log -v` and `svn info`: where the file
// was in each revision, the order, the limit, the fields of each record.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "history_fixture.h"

namespace harbrook::provider::testing {
namespace {

std::vector<std::string> RevisionsOf(const HistoryMap& history) {
    std::vector<std::string> revisions;
    for (const auto& [revision, record] : history) revisions.push_back(revision);
    return revisions;
}

std::vector<std::string> Reversed(std::vector<std::string> items) {
    std::reverse(items.begin(), items.end());
    return items;
}

// The changed paths as `svn log -v` writes them, in the record's order.
std::vector<std::string> ChangeLines(const CHistoryRecord& record) {
    std::vector<std::string> lines;
    for (const CChangedPath& changed : record.changedPaths) {
        std::string line = changed.action + " " + changed.path;
        if (!changed.copyFromPath.empty()) {
            line += " (from " + changed.copyFromPath + ":" +
                    std::to_string(changed.copyFromRevision) + ")";
        }
        lines.push_back(line);
    }
    return lines;
}

// A file by URL: records newer than the copying revision carry the file's
// URL, the copying revision and older ones the place the copy came from.
// The cases are a rename, a copy to a name that is a text prefix of the
// file's (which must not move it), two renames in one revision that must
// not chain, and a folder copy around a file copy (the deeper one counts).
TEST_F(HistoryTest, UrlRecordsCarryThePlaceBeforeEachCopy) {
    struct Case {
        const char* file;
        int copyRevision;
        const char* loggedCopy;  // as `svn log -v` shows the copy in that revision
    };
    const Case cases[] = {
        {"t/b.c", 10, "A /t/b.c (from /t/a.c:9)"},
        {"u/m.cpp", 26, "A /u/m.c (from /t/z.c:25)"},
        {"v/r.c", 27, "A /v/r.c (from /v/q.c:26)"},
        {"w/b.c", 28, "A /w/b.c (from /old/x.c:27)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto changes = LoggedChanges(std::to_string(c.copyRevision));
        ASSERT_NE(std::find(changes.begin(), changes.end(), c.loggedCopy), changes.end());
        const std::string before = PlaceIn(EscapedUrl(c.file), c.copyRevision - 1);

        HistoryMap history;
        ASSERT_TRUE(History(Url(c.file), history)) << LastErrorText();
        // Numeric order: revision 9 comes before 10.
        EXPECT_EQ(RevisionsOf(history), Reversed(LoggedRevisions({EscapedUrl(c.file)})));
        for (const auto& [revision, record] : history) {
            const std::string expected =
                std::stoi(revision) > c.copyRevision ? Url(c.file) : Url(before.substr(1));
            EXPECT_EQ(record.path, expected) << "r" << revision;
        }
        ASSERT_TRUE(history.contains(std::to_string(c.copyRevision)));
        EXPECT_EQ(ChangeLines(history.at(std::to_string(c.copyRevision))),
                  Reversed(LoggedChanges(std::to_string(c.copyRevision))));
    }
    EXPECT_EQ(PlaceIn(EscapedUrl("t/b.c"), 9), "/t/a.c");
    const auto texts = TextOutTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Getting history for file :" + Url("t/b.c")),
              texts.end());
}

// The working file has no other place: its path holds "/t/b.c" and the log
// holds a copy to /t/b.c, yet every record keeps the path as given.
TEST_F(HistoryTest, LocalPathRecordsKeepTheLocalPath) {
    HistoryMap history;
    ASSERT_TRUE(History(InWc("t/b.c"), history)) << LastErrorText();
    EXPECT_EQ(RevisionsOf(history), Reversed(LoggedRevisions({InWc("t/b.c")})));
    ASSERT_TRUE(history.contains("10"));
    EXPECT_EQ(ChangeLines(history.at("10")), Reversed(LoggedChanges("10")));
    for (const auto& [revision, record] : history) {
        EXPECT_EQ(record.path, InWc("t/b.c")) << "r" << revision;
    }
}

TEST_F(HistoryTest, LimitGivesTheNewestRevisionsAndTheirPlaces) {
    HistoryMap history;
    ASSERT_TRUE(History(Url("t/b.c"), history, 20)) << LastErrorText();
    const auto logged = LoggedRevisions({"-l", "20", EscapedUrl("t/b.c")});
    ASSERT_EQ(logged.size(), 20u);
    EXPECT_EQ(RevisionsOf(history), Reversed(logged));
    EXPECT_EQ(history.begin()->first, "6");
    EXPECT_EQ(history.at("10").path, Url("t/a.c"));
    EXPECT_EQ(history.at("11").path, Url("t/b.c"));
}

TEST_F(HistoryTest, RecordFieldsAreThoseOfTheLog) {
    HistoryMap history;
    ASSERT_TRUE(History(Url("t/b.c"), history)) << LastErrorText();
    ASSERT_EQ(history.size(), 25u);
    for (const auto& [revision, record] : history) {
        SCOPED_TRACE("r" + revision);
        // "r10 | alice | <date> (<weekday, day>) | 1 line"
        const std::string header = LogHeader(revision);
        const size_t authorStart = header.find(" | ") + 3;
        const size_t dateStart = header.find(" | ", authorStart) + 3;
        const std::string author = header.substr(authorStart, dateStart - 3 - authorStart);
        const std::string date = header.substr(dateStart, header.find(" (", dateStart) - dateStart);
        EXPECT_EQ(record.revision, revision);
        EXPECT_EQ(record.date, date);
        EXPECT_EQ(record.author, author == "(no author)" ? "" : author);
        EXPECT_TRUE(record.message.starts_with("change by ")) << record.message;
    }
    EXPECT_EQ(history.at("5").author, "");
    EXPECT_EQ(history.at("7").author, kLongAuthor);
    EXPECT_EQ(history.at("12").author, "bob");
}

TEST_F(HistoryTest, WithoutChangedPathsNothingIsFollowed) {
    HistoryMap history;
    ASSERT_TRUE(History(Url("t/b.c"), history, 0, false)) << LastErrorText();
    ASSERT_EQ(history.size(), 25u);
    for (const auto& [revision, record] : history) {
        EXPECT_TRUE(record.changedPaths.empty()) << "r" << revision;
        EXPECT_EQ(record.path, Url("t/b.c")) << "r" << revision;
    }
}

TEST_F(HistoryTest, AMissingFileFailsWithTheClientsText) {
    HistoryMap history;
    EXPECT_FALSE(History(Url("t/none.c"), history));
    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
    EXPECT_NE(LastErrorText().find("none.c"), std::string::npos) << LastErrorText();
    EXPECT_TRUE(history.empty());
}

TEST_F(HistoryTest, ProjectHistoryHoldsEveryRevisionOfTheFolder) {
    HistoryMap history;
    {
        const OperationScope operation(Provider(), true);
        ASSERT_TRUE(Provider().GetProjectHistory(Url("v"), history)) << LastErrorText();
    }
    EXPECT_EQ(RevisionsOf(history), Reversed(LoggedRevisions({EscapedUrl("v")})));
    ASSERT_TRUE(history.contains("27"));
    EXPECT_EQ(ChangeLines(history.at("27")), Reversed(LoggedChanges("27")));
    for (const auto& [revision, record] : history) {
        EXPECT_EQ(record.path, Url("v")) << "r" << revision;
    }
    const auto texts = TextOutTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Getting project history"), texts.end());
}

}  // namespace
}  // namespace harbrook::provider::testing
