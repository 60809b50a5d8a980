// The quick comparison of SccDiff over a real working copy behind svnserve:
// what the IDE is told for a file that is not controlled, out of date,
// changed only here, untouched, or named in another letter case; `svn
// status -u` is the witness of each file's state.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "provider/status_fixture.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::WriteFile;

class QuickCompareTest : public provider::testing::StatusTest {
  protected:
    LPVOID Context() { return &Provider(); }
};

TEST_F(QuickCompareTest, AnswersWhetherTheRepositoryHasAnotherVersion) {
    WriteFile(InWc("b.txt"), "b changed\n");
    WriteFile(InWc("new.txt"), "not versioned\n");
    CommitFromOther("d.txt", "d changed\n");
    const std::string witness = Alice({"status", "-u", WorkingCopy()});
    ASSERT_NE(witness.find("M                1   " + InWc("b.txt")), std::string::npos) << witness;
    ASSERT_NE(witness.find("        *        1   " + InWc("d.txt")), std::string::npos) << witness;
    ASSERT_NE(witness.find("?                    " + InWc("new.txt")), std::string::npos)
        << witness;

    // Status reads the repository's side too.
    Set(infra::settings::kServerStatus, "1");
    struct Case {
        const char* what;
        std::string file;
        SCCRTN expected;
    };
    const std::vector<Case> cases = {
        {"not controlled", InWc("new.txt"), SCC_E_FILENOTCONTROLLED},
        {"out of date", InWc("d.txt"), SCC_I_FILEDIFFERS},
        // Only what the repository has that the working copy lacks counts.
        {"modified here only", InWc("b.txt"), SCC_OK},
        {"untouched", InWc("c.txt"), SCC_OK},
        {"out of date, another letter case", InWc("D.TXT"), SCC_I_FILEDIFFERS},
        {"untouched, another letter case", InWc("C.txt"), SCC_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SccDiff(Context(), nullptr, c.file.c_str(), SCC_DIFF_QD_CONTENTS, nullptr),
                  c.expected);
    }
    // Nothing but the server's login was shown.
    for (const ui::TranscriptEntry& entry : Host().Transcript()) {
        EXPECT_EQ(entry.caption, "Authentication") << entry.Line();
    }
}

}  // namespace
}  // namespace harbrook::exports::testing
