// SccRemoveDir end to end over a real working copy and svnserve: of two
// folders the second is passed over when it is outside every working copy,
// and when its commit is refused the call fails with the first one removed
// and nothing of the second left scheduled.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "harbrook/scc.h"
#include "infra/path_parts.h"
#include "provider/last_error.h"
#include "provider/status_fixture.h"
#include "ui/command_ids.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::WriteFile;
using provider::LastErrorText;

struct SecondFolderCase {
    const char* name;
    bool insideWorkingCopy;  // otherwise its parent is no working-copy folder
    SCCRTN result;
};

class RemoveDirExport : public provider::testing::StatusTest,
                        public ::testing::WithParamInterface<SecondFolderCase> {
  protected:
    SCCRTN RemoveDirs(const std::string& first, const std::string& second) {
        const char* folders[] = {first.c_str(), second.c_str()};
        return SccRemoveDir(&Provider(), reinterpret_cast<HWND>(0x7e5150), 2, folders, "two", 0,
                            nullptr);
    }
    std::string Listed() const { return Alice({"ls", ProjectUrl()}); }
};

TEST_P(RemoveDirExport, TheSecondFolderIsPassedOverOrFailsAfterTheFirst) {
    const std::string second =
        GetParam().insideWorkingCopy ? InWc("keep") : Folder() + "/outside/keep";
    ASSERT_TRUE(infra::PathParts(second).CreateFolders());
    WriteFile(second + "/k.txt", "k\n");
    if (GetParam().insideWorkingCopy) {
        Alice({"add", "-q", second});
        Alice({"commit", "-q", "-m", "keep", WorkingCopy()});
        // Deleting "keep" is refused; anything else passes.
        const std::string hook = Folder() + "/repo/hooks/pre-commit";
        WriteFile(hook,
                  "#!/bin/sh\nPATH=/usr/local/bin:/usr/bin:/bin\n"
                  "if svnlook changed -t \"$2\" \"$1\" | grep -q '^D.*Project/keep'; then\n"
                  "  echo 'keep stays' >&2; exit 1\nfi\nexit 0\n");
        ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
    }

    EXPECT_EQ(RemoveDirs(InWc("sub"), second), GetParam().result) << LastErrorText();

    const std::string listed = Listed();
    EXPECT_EQ(listed.find("sub/"), std::string::npos);
    EXPECT_EQ(component::testing::ReadBytes(second + "/k.txt"), "k\n");
    if (GetParam().insideWorkingCopy) {
        EXPECT_NE(LastErrorText().find("keep stays"), std::string::npos) << LastErrorText();
        EXPECT_NE(listed.find("keep/"), std::string::npos);
        EXPECT_EQ(Alice({"status", second}), "");
    }
}

// The IDE renamed "sub" to "Sub" (only the letter case) and removes "sub":
// the export must not correct the gone name to the one on disk and rename
// the folder back, so the user is asked about the rename.
TEST_F(RemoveDirExport, AFolderRenamedInLetterCaseOnlyIsOfferedAsARename) {
    ASSERT_EQ(std::rename(InWc("sub").c_str(), InWc("Sub").c_str()), 0);
    Host().AnswerBox("Question", ui::IDYES);
    const std::string gone = InWc("sub");
    const char* folders[] = {gone.c_str()};
    ASSERT_EQ(
        SccRemoveDir(&Provider(), reinterpret_cast<HWND>(0x7e5150), 1, folders, "case", 0, nullptr),
        SCC_OK)
        << LastErrorText();
    EXPECT_EQ(component::testing::ReadBytes(InWc("Sub/x.txt")), "x line\n");
    const std::string listed = Listed();
    EXPECT_NE(listed.find("Sub/"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("sub/"), std::string::npos) << listed;
    EXPECT_EQ(Alice({"status", WorkingCopy()}), "");
}

INSTANTIATE_TEST_SUITE_P(
    SccRemoveDir, RemoveDirExport,
    ::testing::Values(SecondFolderCase{"OutsideEveryWorkingCopy", false, SCC_OK},
                      SecondFolderCase{"CommitRefused", true, SCC_E_NONSPECIFICERROR}),
    [](const ::testing::TestParamInfo<SecondFolderCase>& row) { return row.param.name; });

}  // namespace
}  // namespace harbrook::exports::testing
