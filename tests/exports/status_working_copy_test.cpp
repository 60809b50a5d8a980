// The status queries over a real working copy and repository: what the IDE
// is told about files the `svn` command line changed, locked or left alone,
// with the command line's own status listing as the witness.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harbrook/scc.h"
#include "listed_entries.h"
#include "provider/event_tables.h"
#include "provider/status_fixture.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::WriteFile;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

using DirEntries = std::vector<std::pair<BOOL, std::string>>;
BOOL RecordDirEntry(LPVOID data, BOOL isFolder, LPCSTR path) {
    static_cast<DirEntries*>(data)->emplace_back(isFolder, path);
    return 1;
}

BOOL RecordExtraText(LPVOID data, QUERYINFOEXDATA* record) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(record->lpExtraText);
    return 1;
}

constexpr LONG kControlled = SCC_STATUS_CONTROLLED;
constexpr LONG kModified = kControlled | SCC_STATUS_CHECKEDOUT | SCC_STATUS_OUTBYUSER;
constexpr LONG kLockedHere = kModified | SCC_STATUS_OUTEXCLUSIVE;

class StatusWorkingCopyTest : public provider::testing::StatusTest {
  protected:
    LPVOID Context() { return &Provider(); }

    // The command line's status line of `name` in the project's working copy.
    static std::string WitnessLine(const std::string& listing, const std::string& name) {
        size_t start = 0;
        while (start < listing.size()) {
            size_t end = listing.find('\n', start);
            if (end == std::string::npos) end = listing.size();
            const std::string line = listing.substr(start, end - start);
            if (line.size() >= name.size() &&
                line.compare(line.size() - name.size(), name.size(), name) == 0) {
                return line;
            }
            start = end + 1;
        }
        return {};
    }

    static std::vector<std::string> Words(const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> words;
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
        return words;
    }

    std::vector<Listed> Populate(int command, const std::vector<std::string>& names,
                                 LONG* statuses) {
        std::vector<const char*> pointers;
        for (const std::string& name : names) {
            pointers.push_back(name.c_str());
        }
        std::vector<Listed> listed;
        EXPECT_EQ(SccPopulateList(Context(), static_cast<SCCCOMMAND>(command),
                                  static_cast<LONG>(names.size()),
                                  pointers.empty() ? nullptr : pointers.data(), RecordListed,
                                  &listed, statuses, 0),
                  SCC_OK);
        return listed;
    }
};

TEST_F(StatusWorkingCopyTest, QueriesShowWhatTheWorkingCopyHolds) {
    Alice({"lock", "-q", InWc("a.txt")});
    WriteFile(InWc("b.txt"), "b changed\n");
    WriteFile(InWc("new.txt"), "not versioned\n");
    CommitFromOther("d.txt", "d changed\n");
    const std::string witness = Alice({"status", "-u", WorkingCopy()});
    ASSERT_THAT(WitnessLine(witness, "a.txt"), ::testing::StartsWith("     K"));
    ASSERT_THAT(WitnessLine(witness, "b.txt"), ::testing::StartsWith("M"));
    ASSERT_THAT(WitnessLine(witness, "d.txt"), ::testing::StartsWith("        *"));
    ASSERT_THAT(WitnessLine(witness, "new.txt"), ::testing::StartsWith("?"));

    Set(infra::settings::kServerStatus, "1");
    const std::string files[] = {InWc("a.txt"), InWc("b.txt"), InWc("c.txt"), InWc("d.txt"),
                                 InWc("new.txt")};
    const char* names[] = {files[0].c_str(), files[1].c_str(), files[2].c_str(), files[3].c_str(),
                           files[4].c_str()};
    LONG statuses[5] = {};
    ASSERT_EQ(SccQueryInfo(Context(), 5, names, statuses), SCC_OK);
    EXPECT_THAT(statuses, ElementsAre(kLockedHere, kModified, kControlled,
                                      kControlled | SCC_STATUS_OUTOFDATE, 0));

    // The extra text: working revision, last change and its author, as the
    // command line's verbose listing shows them.
    std::vector<std::string> texts;
    ASSERT_EQ(SccQueryInfoEx(Context(), 1, &names[2], statuses, RecordExtraText, &texts), SCC_OK);
    ASSERT_EQ(texts.size(), 1u);
    const auto verbose = Words(WitnessLine(Alice({"status", "-v", WorkingCopy()}), "c.txt"));
    EXPECT_THAT(Words(texts[0]), ElementsAre(verbose.at(0), verbose.at(1), verbose.at(2)));

    provider::QueuePendingEvent(files[1]);
    char name[260] = {};
    LONG status = 0;
    LONG remaining = -1;
    ASSERT_EQ(SccGetEvents(Context(), name, &status, &remaining), SCC_OK);
    EXPECT_EQ(name, files[1]);
    EXPECT_EQ(status, kModified);
    EXPECT_EQ(remaining, 0);
}

// A lock taken by this working copy is how a file is checked out
// exclusively: it belongs in the check-in list. Only the interface's own
// "locked" bit, which Subversion never gives, keeps a file out of it.
TEST_F(StatusWorkingCopyTest, CheckinListHoldsTheFilesCheckedOutHere) {
    Alice({"lock", "-q", InWc("a.txt")});
    WriteFile(InWc("b.txt"), "b changed\n");
    const std::string witness = Alice({"status", WorkingCopy()});
    ASSERT_THAT(WitnessLine(witness, "a.txt"), ::testing::StartsWith("     K"));

    LONG statuses[3] = {};
    EXPECT_THAT(
        Populate(SCC_COMMAND_CHECKIN, {InWc("a.txt"), InWc("b.txt"), InWc("c.txt")}, statuses),
        ElementsAre(Listed{1, kLockedHere, InWc("a.txt")}, Listed{1, kModified, InWc("b.txt")},
                    Listed{0, kControlled, InWc("c.txt")}));
}

TEST_F(StatusWorkingCopyTest, CheckoutListWithAndWithoutTheIdesStatusArray) {
    Alice({"lock", "-q", InWc("a.txt")});

    // Without the array only additions: every controlled file of the folder.
    EXPECT_THAT(
        Populate(SCC_COMMAND_CHECKOUT, {InWc("a.txt")}, nullptr),
        ElementsAre(Listed{1, kLockedHere, InWc("a.txt")}, Listed{1, kControlled, InWc("b.txt")},
                    Listed{1, kControlled, InWc("c.txt")}, Listed{1, kControlled, InWc("d.txt")},
                    Listed{1, kControlled, InWc("e.txt")}));

    // With it the given file is judged: checked out already, so taken away.
    LONG statuses[1] = {};
    EXPECT_THAT(
        Populate(SCC_COMMAND_CHECKOUT, {InWc("a.txt")}, statuses),
        ElementsAre(Listed{1, kControlled, InWc("b.txt")}, Listed{1, kControlled, InWc("c.txt")},
                    Listed{1, kControlled, InWc("d.txt")}, Listed{1, kControlled, InWc("e.txt")},
                    Listed{0, kLockedHere, InWc("a.txt")}));
}

TEST_F(StatusWorkingCopyTest, AddListTakesOnlyUnversionedFiles) {
    WriteFile(InWc("new.txt"), "not versioned\n");
    ASSERT_THAT(WitnessLine(Alice({"status", WorkingCopy()}), "new.txt"),
                ::testing::StartsWith("?"));
    LONG statuses[2] = {};
    EXPECT_THAT(Populate(SCC_COMMAND_ADD, {InWc("a.txt"), InWc("new.txt")}, statuses),
                ElementsAre(Listed{1, 0, InWc("new.txt")}, Listed{0, kControlled, InWc("a.txt")}));
}

// Needs the repository listings of the project folder.
TEST_F(StatusWorkingCopyTest, ProjectListingComesFromTheRepository) {
    // f.txt is in the repository only; this working copy has not seen it yet.
    WriteFile(InOther("f.txt"), "f line\n");
    Alice({"add", "-q", InOther("f.txt")});
    Alice({"commit", "-q", "-m", "f", OtherCopy()});

    EXPECT_THAT(
        Populate(SCC_COMMAND_GET, {}, nullptr),
        ElementsAre(Listed{1, kControlled, InWc("a.txt")}, Listed{1, kControlled, InWc("b.txt")},
                    Listed{1, kControlled, InWc("c.txt")}, Listed{1, kControlled, InWc("d.txt")},
                    Listed{1, kControlled, InWc("e.txt")}, Listed{1, kControlled, InWc("f.txt")}));
}

TEST_F(StatusWorkingCopyTest, DirectoryListingsOfTheRepository) {
    Alice({"mkdir", "-q", "-m", "deeper", ProjectUrl() + "/sub/deeper"});
    const std::string wc = WorkingCopy();
    const char* folders[] = {wc.c_str()};
    const auto list = [&](LONG options) {
        DirEntries entries;
        EXPECT_EQ(SccPopulateDirList(Context(), 1, folders, RecordDirEntry, &entries, options),
                  SCC_OK);
        return entries;
    };
    using Entry = std::pair<BOOL, std::string>;
    EXPECT_THAT(list(0), ElementsAre(Entry{1, InWc("sub")}));
    EXPECT_THAT(list(SCC_PDL_INCLUDEFILES),
                UnorderedElementsAre(Entry{1, InWc("sub")}, Entry{0, InWc("a.txt")},
                                     Entry{0, InWc("b.txt")}, Entry{0, InWc("c.txt")},
                                     Entry{0, InWc("d.txt")}, Entry{0, InWc("e.txt")}));
    EXPECT_THAT(list(SCC_PDL_RECURSIVE),
                UnorderedElementsAre(Entry{1, InWc("sub")}, Entry{1, InWc("sub/deeper")}));
}

}  // namespace
}  // namespace harbrook::exports::testing
