// The host's own tables and files, tried directly: the readable forms of the
// status bits, the output window's lines, the project file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host_process.h"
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
    const ProjectBinding binding{"/srv/my work/app", "trunc/app",
                                 "svn://host/repo|user:alice|rev:HEAD", "alice"};
    std::string error;
    ASSERT_TRUE(WriteProjectFile(box.ProjectFile(), binding, &error)) << error;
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

}  // namespace
}  // namespace harbrook::host::testing
