// The status queries over a real working copy and repository: what the IDE
// is told about files the `svn` command line changed, locked or left alone,
// with the command line's own status listing as the witness.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

using ChangeKinds = std::vector<std::pair<std::string, LONG>>;
BOOL RecordChangeKind(LPVOID data, QUERYCHANGESDATA* record) {
    static_cast<ChangeKinds*>(data)->emplace_back(record->lpFileName,
                                                  static_cast<LONG>(record->dwChangeType));
    return 1;
}

// Every kind of difference between the working copy and the repository, as
// the command line lists it, and what the change query and the changed-file
// query make of each. The burst starts with a status query that reads the
// working copy alone: the two later queries must still get the repository's
// side.
TEST_F(StatusWorkingCopyTest, ChangeKindsAndChangedFilesFollowTheRepository) {
    WriteFile(InWc("b.txt"), "b changed\n");
    WriteFile(InWc("new.txt"), "not versioned\n");
    WriteFile(InWc("added.txt"), "added\n");
    Alice({"add", "-q", InWc("added.txt")});
    Alice({"delete", "-q", InWc("c.txt")});
    ASSERT_EQ(::unlink(InWc("e.txt").c_str()), 0);
    WriteFile(InOther("d.txt"), "d changed\n");
    WriteFile(InOther("f.txt"), "f line\n");
    Alice({"add", "-q", InOther("f.txt")});
    Alice({"delete", "-q", InOther("sub/x.txt")});
    Alice({"commit", "-q", "-m", "behind its back", OtherCopy()});

    struct Case {
        const char* name;
        const char* witness;  // the start of the command line's status line
        LONG kind;
        LONG changed;  // newer in the repository
    };
    const Case cases[] = {
        {"a.txt", "", SCC_CHANGE_UNKNOWN, 0},
        {"b.txt", "M       ", SCC_CHANGE_UNKNOWN, 0},
        {"c.txt", "D       ", SCC_CHANGE_LOCAL_DELETED, 0},
        {"d.txt", "        *", SCC_CHANGE_DIFFERENT, 1},
        {"e.txt", "!       ", SCC_CHANGE_LOCAL_DELETED, 0},
        {"f.txt", "        *", SCC_CHANGE_DATABASE_ADDED, 1},
        {"new.txt", "?       ", SCC_CHANGE_LOCAL_ADDED, 0},
        {"added.txt", "A       ", SCC_CHANGE_LOCAL_ADDED, 0},
        {"sub/x.txt", "        *", SCC_CHANGE_DATABASE_DELETED, 1},
        {"gone.txt", "", SCC_CHANGE_NONEXISTENT, 0},
    };
    const std::string witness = Alice({"status", "-u", WorkingCopy()});
    std::vector<std::string> paths;
    ChangeKinds expectedKinds;
    std::vector<LONG> expectedChanged;
    for (const Case& c : cases) {
        const std::string line = WitnessLine(witness, "/" + std::string(c.name));
        if (*c.witness == '\0') {
            EXPECT_EQ(line, "") << c.name;
        } else {
            EXPECT_THAT(line, ::testing::StartsWith(c.witness)) << c.name;
        }
        paths.push_back(InWc(c.name));
        expectedKinds.emplace_back(paths.back(), c.kind);
        expectedChanged.push_back(c.changed);
    }
    std::vector<const char*> names;
    for (const std::string& path : paths) {
        names.push_back(path.c_str());
    }
    const auto count = static_cast<LONG>(names.size());

    std::vector<LONG> statuses(names.size(), -7);
    ASSERT_EQ(SccQueryInfo(Context(), count, names.data(), statuses.data()), SCC_OK);
    std::vector<LONG> changed(names.size(), -7);
    ASSERT_EQ(SccEnumChangedFiles(Context(), nullptr, count, names.data(), changed.data()), SCC_OK);
    EXPECT_EQ(changed, expectedChanged);
    ChangeKinds kinds;
    ASSERT_EQ(SccQueryChanges(Context(), count, names.data(), RecordChangeKind, &kinds), SCC_OK);
    EXPECT_EQ(kinds, expectedKinds);
}

// A folder is controlled when the repository has it where the working copy
// above it says; the project's own folder, the top of its working copy, is
// judged by its own URL.
TEST_F(StatusWorkingCopyTest, FolderStatusSaysWhetherTheRepositoryHasTheFolder) {
    Alice({"mkdir", "-q", "-m", "elsewhere", ProjectUrl() + "/fromother"});
    ASSERT_EQ(::mkdir(InWc("plain").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(InWc("plain/deeper").c_str(), 0755), 0);
    Alice({"mkdir", "-q", InWc("addeddir")});
    const auto listed = Words(Alice({"list", ProjectUrl()}));
    ASSERT_THAT(listed, ::testing::IsSupersetOf({"sub/", "fromother/"}));
    ASSERT_THAT(listed, ::testing::Not(::testing::Contains("addeddir/")));
    ASSERT_EQ(Alice({"info", "--show-item", "url", WorkingCopy()}), ProjectUrl() + "\n");

    const std::string folders[] = {WorkingCopy(),      InWc("sub"),          InWc("fromother"),
                                   InWc("plain"),      InWc("plain/deeper"), InWc("addeddir"),
                                   WorkingCopy() + "/"};
    std::vector<const char*> names;
    for (const std::string& folder : folders) {
        names.push_back(folder.c_str());
    }
    std::vector<LONG> states(names.size(), -7);
    ASSERT_EQ(
        SccDirQueryInfo(Context(), static_cast<LONG>(names.size()), names.data(), states.data()),
        SCC_OK);
    EXPECT_THAT(states, ElementsAre(SCC_DIRSTATUS_CONTROLLED, SCC_DIRSTATUS_CONTROLLED,
                                    SCC_DIRSTATUS_CONTROLLED, SCC_DIRSTATUS_NOTCONTROLLED,
                                    SCC_DIRSTATUS_NOTCONTROLLED, SCC_DIRSTATUS_NOTCONTROLLED,
                                    SCC_DIRSTATUS_CONTROLLED));

    // Outside every working copy there is nothing to judge by.
    const std::string outside = Folder();
    const char* outsideName[] = {outside.c_str()};
    LONG state = -7;
    EXPECT_EQ(SccDirQueryInfo(Context(), 1, outsideName, &state), SCC_E_NONSPECIFICERROR);
}

}  // namespace
}  // namespace harbrook::exports::testing
