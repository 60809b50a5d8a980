// The host's own tables and files, tried directly: the readable forms of the
// status bits, the output window's lines, the project file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <set>

#include "connect_script.h"
#include "host_process.h"
#include "interrupt.h"
#include "output_window.h"
#include "project_file.h"
#include "scc_codes.h"

namespace harbrook::host::testing {
namespace {

TEST(HostDecoding, StatusBitsBecomeLettersAndNames) {
    struct Case {
        LONG status;
        const char* letters;
        const char* names;
    };
    const Case cases[] = {
        {SCC_STATUS_NOTCONTROLLED, "?   ", "notcontrolled"},
        {SCC_STATUS_INVALID, "~   ", "invalid"},
        {SCC_STATUS_CONTROLLED, "    ", "controlled"},
        {SCC_STATUS_CONTROLLED | SCC_STATUS_MODIFIED, "M   ", "controlled,modified"},
        {SCC_STATUS_CONTROLLED | SCC_STATUS_DELETED | SCC_STATUS_MODIFIED, "!   ",
         "controlled,deleted,modified"},
        {SCC_STATUS_CONTROLLED | SCC_STATUS_MERGED, "C   ", "controlled,merged"},
        {SCC_STATUS_CONTROLLED | SCC_STATUS_OUTBYUSER, " L  ", "controlled,outbyuser"},
        // Someone else's checkout wins over this user's in the column.
        {SCC_STATUS_CONTROLLED | SCC_STATUS_OUTOTHER | SCC_STATUS_OUTEXCLUSIVE |
             SCC_STATUS_CHECKEDOUT,
         " OK ", "controlled,checkedout,outother,outexclusive"},
        {SCC_STATUS_CONTROLLED | SCC_STATUS_OUTMULTIPLE | SCC_STATUS_OUTOFDATE, "  U*",
         "controlled,outmultiple,outofdate"},
        {SCC_STATUS_CONTROLLED | 0x10000, "    ", "controlled,other"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusLetters(c.status), c.letters) << c.status;
        EXPECT_EQ(StatusNames(c.status), c.names) << c.status;
    }
}

TEST(HostDecoding, ResultsAndCommandsByName) {
    EXPECT_EQ(DescribeResult(SCC_E_FILENOTEXIST),
              "-28 SCC_E_FILENOTEXIST: the file does not exist");
    EXPECT_EQ(DescribeResult(-99), "-99: a code the interface does not define");
    EXPECT_EQ(CapabilityNames(SCC_CAP_REMOVE | SCC_CAP_SCCFILE), "REMOVE SCCFILE");
    EXPECT_EQ(ExtendedCapabilityName(SCC_EXCAP_RENAME_CHECKEDOUT), "RENAME_CHECKEDOUT");
    EXPECT_EQ(ExtendedCapabilityName(12), "");
    EXPECT_EQ(CommandNumber("checkin"), SCC_COMMAND_CHECKIN);
    EXPECT_EQ(CommandNumber("2"), 2);
    EXPECT_EQ(CommandNumber("42"), 42);  // the provider decides what it lists for those
    EXPECT_EQ(CommandNumber("wc/a.txt"), -1);
    EXPECT_EQ(CommandNumber("-1"), -1);
}

// Ctrl-C is the IDE's Cancel button: from the first one on, every answer of
// the output window is cancel, whatever the provider asks or writes, until
// the command has ended.
TEST(HostDecoding, CtrlCMakesTheOutputWindowAnswerCancel) {
    InstallInterruptHandler();
    EXPECT_EQ(TextOutCallback(nullptr, SCC_MSG_DOCANCEL), SCC_MSG_RTN_OK);
    ASSERT_EQ(raise(SIGINT), 0);
    for (const DWORD kind :
         {static_cast<DWORD>(SCC_MSG_DOCANCEL), static_cast<DWORD>(SCC_MSG_STARTCANCEL),
          static_cast<DWORD>(SCC_MSG_STATUS)}) {
        EXPECT_EQ(TextOutCallback(kind == SCC_MSG_STATUS ? "line" : nullptr, kind),
                  SCC_MSG_RTN_CANCEL)
            << kind;
    }
    ClearInterrupt();
    EXPECT_EQ(TextOutCallback(nullptr, SCC_MSG_DOCANCEL), SCC_MSG_RTN_OK);
}

TEST(HostDecoding, OutputLinesTellTheirKindApart) {
    struct Case {
        DWORD kind;
        const char* plain;
        const char* coloured;
    };
    const Case cases[] = {
        {SCC_MSG_INFO, "info: text", "text"},
        {SCC_MSG_WARNING, "warning: text", "\033[33mtext\033[0m"},
        {SCC_MSG_ERROR, "error: text", "\033[1;31mtext\033[0m"},
        {SCC_MSG_STATUS, "status: text", "\033[36mtext\033[0m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatOutputLine("text", c.kind, false), c.plain);
        EXPECT_EQ(FormatOutputLine("text", c.kind, true), c.coloured);
    }
}

TEST(HostDecoding, ProjectFileKeepsTheStringsAndRefusesLineBreaks) {
    HostSandbox box;
    // Blanks at either end are part of the strings.
    const ProjectBinding binding{" /srv/my work/app ", "trunc/app",
                                 "svn://host/repo|user:alice|rev:HEAD ", "alice"};
    // Where an earlier writer put its temporary file: a link planted there
    // must not be written through.
    const std::string victim = box.Path("victim");
    platform::testing::WriteBytes(victim, "untouched");
    const std::string planted = "test.project.tmp" + std::to_string(getpid());
    fs::create_symlink(victim, box.Path(planted));
    std::string error;
    ASSERT_TRUE(WriteProjectFile(box.ProjectFile(), binding, &error)) << error;
    EXPECT_EQ(platform::testing::ReadBytes(victim), "untouched");
    EXPECT_FALSE(fs::is_symlink(box.ProjectFile()));
    // No temporary file is left beside it.
    std::set<std::string> beside;
    for (const fs::directory_entry& entry : fs::directory_iterator(box.Root())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("test.project", 0) == 0) beside.insert(name);
    }
    EXPECT_EQ(beside, (std::set<std::string>{"test.project", planted}));
    const std::optional<ProjectBinding> back = ReadProjectFile(box.ProjectFile(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->localPath, binding.localPath);
    EXPECT_EQ(back->projectName, binding.projectName);
    EXPECT_EQ(back->auxPath, binding.auxPath);
    EXPECT_EQ(back->user, binding.user);

    ProjectBinding broken = binding;
    broken.auxPath = "url\nlocal = /elsewhere";
    EXPECT_FALSE(WriteProjectFile(box.ProjectFile(), broken, &error));
    // The earlier binding is still there.
    EXPECT_EQ(ReadProjectFile(box.ProjectFile(), &error)->localPath, binding.localPath);

    platform::testing::WriteBytes(box.Path("partial.project"), "aux = x\n");
    EXPECT_FALSE(ReadProjectFile(box.Path("partial.project"), &error));
}

// "Create" is pressed for a repository only where the URL names a folder
// on this machine that is not there yet.
TEST(HostDecoding, AMissingRepositoryIsALocalFolderThatIsNotThere) {
    HostSandbox box;
    fs::create_directories(box.Path("my repo"));
    const std::string here = box.Root();
    const struct {
        std::string url;
        bool missing;
    } cases[] = {
        {"file://" + here + "/my repo", false},
        {"file://" + here + "/my%20repo", false},
        {"file://localhost" + here + "/my%20repo", false},
        {"file://LocalHost" + here + "/my%20repo", false},
        {"file://" + here + "/new%20repo", true},
        {"file://localhost" + here + "/new", true},
        {"file://" + here + "/my%2", true},  // not an escape: taken as it is
        {"file://elsewhere" + here + "/new", false},
        {"svn://host" + here + "/new", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsMissingLocalRepository(c.url), c.missing) << c.url;
}

// A person may edit the file: what it says is taken as it is or refused
// with the line at fault, never cut to fit the provider's buffers.
TEST(HostDecoding, ProjectFileIsReadAsWrittenOrRefused) {
    struct Case {
        const char* name;
        std::string text;
        ProjectBinding read;  // when it is read
        const char* refusal;  // else what the error says
    };
    const std::string fullLocal = "/" + std::string(258, 'l');
    const std::string fullProject(300, 'p');
    const std::string fullAux(1023, 'a');
    const std::string fullUser(31, 'u');
    const std::vector<Case> cases = {
        {"line endings of another system",
         "local = /srv/app \r\nproject = app\r\naux = x\r\nuser = alice\r\n",
         {"/srv/app ", "app", "x", "alice"},
         nullptr},
        {"comments, blank lines, unknown keys, \" = \" in a value, empty values",
         "# made by hand\n\n   \n  local = /a\nproject = p = q\nsize = 3\naux =\nuser = \n",
         {"/a", "p = q", "", ""},
         nullptr},
        {"each value as long as its buffer takes",
         "local = " + fullLocal + "\nproject = " + fullProject + "\naux = " + fullAux +
             "\nuser = " + fullUser + "\n",
         {fullLocal, fullProject, fullAux, fullUser},
         nullptr},
        {"local path too long",
         "local = " + fullLocal + "x\nproject = p\n",
         {},
         "line 1: the local path is longer than 259 characters"},
        {"project name too long",
         "local = /a\nproject = " + fullProject + "x\n",
         {},
         "line 2: the project name is longer than 300 characters"},
        {"auxiliary path too long",
         "local = /a\nproject = p\naux = " + fullAux + "x\n",
         {},
         "line 3: the auxiliary path is longer than 1023 characters"},
        {"user name too long",
         "local = /a\nproject = p\nuser = " + fullUser + "x\n",
         {},
         "line 3: the user name is longer than 31 characters"},
        {"no separator", "local = /a\nproject=p\n", {}, "line 2: no \"key = value\""},
        {"a key twice",
         "local = /a\nproject = p\nlocal = /b\n",
         {},
         "line 3: the local path is given twice"},
        {"no project name", "local = /a\naux = x\n", {}, "lacks the local path or the project"},
    };
    HostSandbox box;
    for (const Case& c : cases) {
        platform::testing::WriteBytes(box.ProjectFile(), c.text);
        std::string error;
        const std::optional<ProjectBinding> read = ReadProjectFile(box.ProjectFile(), &error);
        if (c.refusal == nullptr) {
            ASSERT_TRUE(read) << c.name << ": " << error;
            EXPECT_EQ(read->localPath, c.read.localPath) << c.name;
            EXPECT_EQ(read->projectName, c.read.projectName) << c.name;
            EXPECT_EQ(read->auxPath, c.read.auxPath) << c.name;
            EXPECT_EQ(read->user, c.read.user) << c.name;
        } else {
            EXPECT_FALSE(read) << c.name;
            EXPECT_THAT(error, ::testing::HasSubstr(c.refusal)) << c.name;
        }
    }
}

}  // namespace
}  // namespace harbrook::host::testing
