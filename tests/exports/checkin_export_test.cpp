// SccCheckin end to end over a real working copy and svnserve: the comment's
// line ends, the keep-checked-out option and the offline question, with the
// `svn` command line as the witness.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "provider/last_error.h"
#include "provider/status_fixture.h"
#include "ui/command_ids.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::WriteFile;
using provider::LastErrorText;

class CheckinExportTest : public provider::testing::StatusTest {
  protected:
    LPVOID Context() { return &Provider(); }

    SCCRTN Checkin(const std::string& path, const char* comment, LONG options) {
        const char* files[] = {path.c_str()};
        return SccCheckin(Context(), reinterpret_cast<HWND>(0x7e5150), 1, files, comment, options,
                          nullptr);
    }
    SCCRTN Checkout(const std::string& path) {
        const char* files[] = {path.c_str()};
        return SccCheckout(Context(), reinterpret_cast<HWND>(0x7e5150), 1, files, "", 0, nullptr);
    }

    // The log message of the repository's youngest revision, over file://
    // so that it reads while the server is down too.
    std::string LastMessage() const {
        const std::string xml = Alice({"log", "--xml", "-l", "1", "file://" + Folder() + "/repo"});
        const size_t start = xml.find("<msg>");
        const size_t end = xml.find("</msg>");
        return start == std::string::npos || end == std::string::npos
                   ? std::string()
                   : xml.substr(start + 5, end - start - 5);
    }

    static char LockColumnOf(const std::string& path) {
        const std::string line = Alice({"status", path});
        return line.size() > 5 ? line[5] : ' ';
    }
};

TEST_F(CheckinExportTest, TheCommentArrivesWithLineFeedsOnly) {
    WriteFile(InWc("a.txt"), "changed\n");
    ASSERT_EQ(Checkin(InWc("a.txt"), "a\r\nb\n\rc\rd", 0), SCC_OK) << LastErrorText();
    EXPECT_EQ(LastMessage(), "a\nb\nc\nd");
}

TEST_F(CheckinExportTest, KeepCheckedOutReachesTheOperation) {
    Set(infra::settings::kReservedCheckout, "1");
    Set(infra::settings::kUpdateBinaryCheckout, "0");
    for (const LONG options : {LONG{SCC_KEEP_CHECKEDOUT}, LONG{0}}) {
        SCOPED_TRACE(options);
        ASSERT_EQ(Checkout(InWc("a.txt")), SCC_OK) << LastErrorText();
        ASSERT_EQ(LockColumnOf(InWc("a.txt")), 'K');
        WriteFile(InWc("a.txt"), "changed " + std::to_string(options) + "\n");
        ASSERT_EQ(Checkin(InWc("a.txt"), "kept or not", options), SCC_OK) << LastErrorText();
        EXPECT_EQ(LockColumnOf(InWc("a.txt")), options != 0 ? 'K' : ' ');
        EXPECT_EQ(LastMessage(), "kept or not");
        EndBurst();
    }
}

TEST_F(CheckinExportTest, TheOfflineQuestionIsAskedOncePerBurst) {
    WriteFile(InWc("a.txt"), "changed\n");
    const std::string message = LastMessage();
    Server().Stop();
    Host().AnswerBox("Offline mode", ui::IDYES);

    EXPECT_EQ(Checkin(InWc("a.txt"), "offline", 0), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(Checkin(InWc("a.txt"), "offline", 0), SCC_E_NONSPECIFICERROR);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Offline mode");
    EXPECT_EQ(LastMessage(), message);
    EXPECT_TRUE(Host().Failures().empty()) << ::testing::PrintToString(Host().Failures());
}

}  // namespace
}  // namespace harbrook::exports::testing
