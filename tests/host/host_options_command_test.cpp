// The options sheet from the host: a setting typed on a page is stored by
// OK and not by Cancel (the user hive as the witness), and a file's property
// removed on its page is gone from the repository (`svn` as the witness).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host_process.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Fixture with a one-file repository and a user hive file that the host reads and writes in place
// of the registry.
class HostOptionsCommand : public ::testing::Test {
  protected:
    // a.txt is committed with a colour property, so the sheet has a property to remove.
    void SetUp() override {
        ASSERT_EQ(SvnAdmin(box.Root(), {"create", box.Path("repo")}), "");
        ASSERT_EQ(Svn(box.Root(), {"mkdir", "-q", "-m", "trunk", box.Url("repo") + "/trunk"}), "");
        ASSERT_EQ(Svn(box.Root(), {"checkout", "-q", box.Url("repo") + "/trunk", Local()}), "");
        platform::testing::WriteBytes(Local() + "/a.txt", "a\n");
        ASSERT_EQ(Svn(Local(), {"add", "-q", "a.txt"}), "");
        ASSERT_EQ(Svn(Local(), {"propset", "-q", "colour", "blue", "a.txt"}), "");
        ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "file"}), "");
        box.WriteProject(Local(), "trunk", box.Url("repo") + "|user:|rev:HEAD");
        // Seeds the user hive with a stored delay of 2500, so a cancel can be told apart from a
        // store.
        platform::testing::WriteBytes(box.Path("user.reg"),
                                      "Windows Registry Editor Version 5.00\n\n"
                                      "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook\\"
                                      "PROGRESS]\n\"SHOWDELAY\"=\"2500\"\n");
    }
    std::string Local() const { return box.Path("wc"); }
    // Returns svn's raw text, trailing newline included; callers parse it with std::stoi.
    std::string Youngest() const {
        return Svn(box.Root(), {"info", "--show-item", "revision", box.Url("repo")});
    }
    // Reads back the file the host was pointed at through its user-hive environment setting.
    std::string Hive() const { return platform::testing::ReadBytes(box.Path("user.reg")); }
    // Writes a script for the sheet dialog with the given actions, followed by a section that
    // answers a further dialog with OK; operands follow the "options" command.
    HostRun Sheet(const std::string& actions, const std::vector<std::string>& operands) {
        platform::testing::WriteBytes(box.Path("sheet.script"),
                                      "dialog \"Vestrel Kelderry properties\"\n" + actions +
                                          "end\ndialog 1036 repeat\n  ok\nend\n");
        std::vector<std::string> words = {"--ui-script", box.Path("sheet.script"), "options"};
        words.insert(words.end(), operands.begin(), operands.end());
        return box.Run(words);
    }

    HostSandbox box;
};

TEST_F(HostOptionsCommand, OkStoresTheDelayCancelNothingAndAPropertyIsRemoved) {
    // A value typed and then cancelled leaves the seeded 2500 in place.
    const HostRun cancelled = Sheet("  page 1\n  type 1034 9\n  cancel\n", {});
    ASSERT_EQ(cancelled.exitCode, 0) << cancelled.err;
    EXPECT_THAT(Hive(), HasSubstr("\"SHOWDELAY\"=\"2500\""));

    // Typing 3 stores 3000, so the page's value is stored multiplied by 1000, the same unit as the
    // seeded 2500.
    const HostRun stored = Sheet("  page 1\n  type 1034 3\n  ok\n", {});
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_THAT(Hive(), HasSubstr("\"SHOWDELAY\"=\"3000\""));

    // Precondition: the property is in the repository before the sheet removes it.
    ASSERT_THAT(Svn(box.Root(), {"proplist", box.Url("repo") + "/trunk/a.txt"}),
                HasSubstr("colour"));
    const std::string before = Youngest();
    // With the file as operand, the sheet shows its properties; removing the first row and
    // pressing OK commits exactly one revision.
    const HostRun removed = Sheet("  select 1101 0\n  click 1104\n  ok\n", {Local() + "/a.txt"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_THAT(Svn(box.Root(), {"proplist", box.Url("repo") + "/trunk/a.txt"}),
                Not(HasSubstr("colour")));
    EXPECT_EQ(std::stoi(Youngest()), std::stoi(before) + 1);
    EXPECT_THAT(Svn(box.Root(), {"log", "-l", "1", box.Url("repo")}), HasSubstr("Delete property"));
    // options takes at most one operand, so two give the usage exit code.
    EXPECT_EQ(box.Run({"options", "a", "b"}).exitCode, 2);
}

}  // namespace
}  // namespace harbrook::host::testing
