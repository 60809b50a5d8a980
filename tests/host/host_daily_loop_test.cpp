// A person's day through the host alone: bind a new project, add a file,
// check it out, edit it, check it in, get what someone else committed and
// undo a check-out, with the svn command line agreeing after every step.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host_process.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The status line the host printed for `path`, "" when there is none.
std::string LineFor(const std::string& out, const std::string& path) {
    const std::string tail = " " + path + " [";
    const size_t at = out.find(tail);
    if (at == std::string::npos) return {};
    const size_t start = out.rfind('\n', at) + 1;
    return out.substr(start, out.find('\n', at) - start);
}

TEST(HostDailyLoop, BindAddCheckoutCheckinGetAndUndo) {
    HostSandbox box;
    const std::string local = box.Path("work/app");
    const std::string file = local + "/hello.c";
    const std::string shown = "work/app/hello.c";
    const HostRun bind =
        box.Run({"bind", "--url", box.Url("repo"), "--module", "app", "--local", local});
    ASSERT_EQ(bind.exitCode, 0) << bind.out << bind.err;

    platform::testing::WriteBytes(file, "int main() { return 0; }\n");
    const HostRun add = box.Run({"add", "-m", "a first program", shown});
    ASSERT_EQ(add.exitCode, 0) << add.out << add.err;
    EXPECT_EQ(LineFor(add.out, shown), "     0x0001 " + shown + " [controlled]");
    EXPECT_EQ(Svn(local, {"status"}), "");
    EXPECT_THAT(Svn(local, {"log", "-v", "-l", "1", box.Url("repo")}),
                AllOf(HasSubstr("a first program"), HasSubstr("   A /app/hello.c")));

    const HostRun checkout = box.Run({"checkout", shown});
    ASSERT_EQ(checkout.exitCode, 0) << checkout.err;
    EXPECT_EQ(LineFor(checkout.out, shown),
              " L   0x1003 " + shown + " [controlled,checkedout,outbyuser]");

    platform::testing::WriteBytes(file, "int main() { return 1; }\n");
    const HostRun checkin = box.Run({"checkin", "-m", "exit with one", shown});
    ASSERT_EQ(checkin.exitCode, 0) << checkin.out << checkin.err;
    EXPECT_EQ(LineFor(checkin.out, shown), "     0x0001 " + shown + " [controlled]");
    EXPECT_EQ(Svn(local, {"status"}), "");
    EXPECT_THAT(Svn(local, {"log", "-v", "-l", "1", box.Url("repo")}),
                AllOf(HasSubstr("exit with one"), HasSubstr("   M /app/hello.c")));

    // Someone else changes the file; a get brings it.
    ASSERT_EQ(Svn(box.Root(), {"checkout", "-q", box.Url("repo") + "/app", box.Path("other")}), "");
    platform::testing::WriteBytes(box.Path("other/hello.c"), "int main() { return 2; }\n");
    ASSERT_EQ(Svn(box.Path("other"), {"commit", "-q", "-m", "two"}), "");
    const HostRun get = box.Run({"get", shown});
    ASSERT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(platform::testing::ReadBytes(file), "int main() { return 2; }\n");
    EXPECT_THAT(Svn(local, {"status", "-u"}), Not(HasSubstr("*")));

    // Checked out and edited, then undone: the repository's text is back.
    ASSERT_EQ(box.Run({"checkout", shown}).exitCode, 0);
    platform::testing::WriteBytes(file, "a mistake\n");
    const HostRun undo = box.Run({"uncheckout", shown});
    ASSERT_EQ(undo.exitCode, 0) << undo.err;
    EXPECT_EQ(LineFor(undo.out, shown), "     0x0001 " + shown + " [controlled]");
    EXPECT_EQ(platform::testing::ReadBytes(file), "int main() { return 2; }\n");
    EXPECT_EQ(Svn(local, {"status"}), "");
}

// Kept checked out: the add only schedules, the check-in keeps the file out.
TEST(HostDailyLoop, KeepLeavesFilesCheckedOut) {
    HostSandbox box;
    const std::string local = box.Path("work/app");
    const std::string shown = "work/app/kept.txt";
    ASSERT_EQ(
        box.Run({"bind", "--url", box.Url("repo"), "--module", "app", "--local", local}).exitCode,
        0);
    platform::testing::WriteBytes(local + "/kept.txt", "one\n");
    const HostRun add = box.Run({"add", "--keep", shown});
    ASSERT_EQ(add.exitCode, 0) << add.out << add.err;
    EXPECT_EQ(Svn(local, {"status"}), "A       kept.txt\n");

    const HostRun checkin = box.Run({"checkin", "--keep", "-m", "kept", shown});
    ASSERT_EQ(checkin.exitCode, 0) << checkin.out << checkin.err;
    EXPECT_EQ(Svn(local, {"status"}), "");
    EXPECT_THAT(Svn(local, {"log", "-v", "-l", "1", box.Url("repo")}),
                HasSubstr("   A /app/kept.txt"));
    // Still checked out here.
    EXPECT_THAT(LineFor(checkin.out, shown), HasSubstr(",checkedout,"));

    EXPECT_EQ(box.Run({"checkin", "-m", "nothing named"}).exitCode, 2);
    EXPECT_EQ(box.Run({"add"}).exitCode, 2);
}

}  // namespace
}  // namespace harbrook::host::testing
