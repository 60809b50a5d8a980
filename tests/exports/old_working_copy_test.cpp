// A working copy the client must first upgrade is no stranger to the user:
// the status queries and the project open say so once, with the client's own
// words, the debug log names the folder, and nothing of it is changed.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "component/svn_sandbox.h"
#include "harbrook/scc.h"
#include "provider/status_fixture.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::ReadBytes;
using component::testing::WriteFile;
using provider::testing::DebugLogTail;
using ::testing::HasSubstr;

HWND IdeWindow() {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7e5150));
}

class OldWorkingCopyTest : public provider::testing::StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        // The format number is the database file's "user version": four
        // bytes, most significant first, at offset 60. 29 is a format this
        // client reads only after an upgrade.
        std::string database = ReadBytes(Database());
        ASSERT_GT(database.size(), 64u);
        database.replace(60, 4, std::string("\0\0\0\x1d", 4));
        WriteFile(Database(), database);
        spoiled_ = database;
        Host().AnswerBox("SVN error", ui::IDOK, false, true);
    }

    LPVOID Context() { return &Provider(); }
    std::string Database() const { return WorkingCopy() + "/.svn/wc.db"; }
    bool Unchanged() const { return ReadBytes(Database()) == spoiled_; }

  private:
    std::string spoiled_;
};

TEST_F(OldWorkingCopyTest, TheStatusQueriesSaySoOnce) {
    DebugLogTail log;
    const std::string files[] = {InWc("a.txt"), InWc("b.txt"), InWc("sub/x.txt")};
    const char* names[] = {files[0].c_str(), files[1].c_str(), files[2].c_str()};
    for (int burst = 1; burst <= 2; ++burst) {
        SCOPED_TRACE(burst);
        LONG statuses[3] = {-1, -1, -1};
        EXPECT_EQ(SccQueryInfo(Context(), 3, names, statuses), SCC_OK);
        EXPECT_THAT(statuses, ::testing::Each(0));
        EndBurst();
    }
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "SVN error");
    EXPECT_THAT(boxes[0].text, HasSubstr("upgrade"));
    EXPECT_THAT(boxes[0].text, HasSubstr(WorkingCopy()));
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with("Working copy needs an upgrade: " + InWc("sub"));
    }));
    EXPECT_TRUE(Unchanged());
}

TEST_F(OldWorkingCopyTest, TheOpenFailsWithTheClientsWordsAndLeavesItAlone) {
    char user[SCC_USER_LEN + 1] = "alice";
    char project[SCC_PRJPATH_LEN + 1] = "Project";
    std::string aux = Server().Url("repo") + "|user:alice|rev:HEAD";
    aux.resize(SCC_AUXPATH_LEN);
    EXPECT_EQ(SccOpenProject(Context(), IdeWindow(), user, project, WorkingCopy().c_str(),
                             aux.data(), "", nullptr, 0),
              SCC_E_UNKNOWNPROJECT);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << boxes.back().text;
    EXPECT_THAT(boxes[0].text, HasSubstr("upgrade"));
    EXPECT_THAT(boxes[0].text, HasSubstr(WorkingCopy()));
    EXPECT_TRUE(Unchanged());
}

}  // namespace
}  // namespace harbrook::exports::testing
