// The repository binding, tags and branches from the host: predicted,
// agreed, saved and used for a tag, with the questions answered from a
// script and the svn command line as the witness.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host_process.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;

// /proj/trunk with one file, checked out as the project; no tags folder yet.
class HostBindingCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SvnAdmin(box.Root(), {"create", box.Path("repo")}), "");
        ASSERT_EQ(
            Svn(box.Root(), {"mkdir", "-q", "--parents", "-m", "layout",
                             box.Url("repo") + "/proj/trunk", box.Url("repo") + "/proj/branches"}),
            "");
        ASSERT_EQ(Svn(box.Root(), {"checkout", "-q", box.Url("repo") + "/proj/trunk", Local()}),
                  "");
        platform::testing::WriteBytes(Local() + "/a.txt", "a\n");
        ASSERT_EQ(Svn(Local(), {"add", "-q", "a.txt"}), "");
        ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "file"}), "");
        box.WriteProject(Local(), "trunk", box.Url("repo") + "/proj|user:|rev:HEAD");
    }
    std::string Local() const { return box.Path("wc"); }
    int Youngest() const {
        return std::stoi(Svn(box.Root(), {"info", "--show-item", "revision", box.Url("repo")}));
    }

    HostSandbox box;
};

TEST_F(HostBindingCommands, ASessionPredictsSavesTagsAndListsTheTag) {
    const std::string root = box.Url("repo");
    const HostRun predicted = box.Run({"binding", "--predict"});
    ASSERT_EQ(predicted.exitCode, 0) << predicted.err;
    EXPECT_EQ(predicted.out, "root: " + root +
                                 "\nunified root: /proj/trunk\ntags: /proj/tags\n"
                                 "branches: /proj/branches\n");
    const HostRun shown = box.Run({"binding"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, "root: " + root +
                             "\nunified root: /proj/trunk (predicted)\nmain line: /proj/trunk\n"
                             "tags: /proj/tags (predicted)\nbranches: /proj/branches (predicted)\n"
                             "current: ** Main **\n");

    // Agree with the predictions and save them all: one revision.
    const int before = Youngest();
    platform::testing::WriteBytes(box.Path("save.script"),
                                  "box \"predicted\" yes\ndialog 1051\n  ok\nend\n");
    const HostRun saved = box.Run({"--ui-script", box.Path("save.script"), "binding", "--save"});
    ASSERT_EQ(saved.exitCode, 0) << saved.out << saved.err;
    EXPECT_THAT(saved.out, HasSubstr("unified root: /proj/trunk (stored)\n"));
    EXPECT_EQ(Youngest(), before + 1);
    EXPECT_EQ(Svn(box.Root(), {"propget", "harbrook:tags", root + "/proj/trunk"}), "/proj/tags\n");

    // The tags folder is missing: created on the user's yes, then the tag.
    // Each commit offers its message first; the folder's own is empty.
    platform::testing::WriteBytes(box.Path("tag.script"),
                                  "box \"create\" yes\ndialog 1036 repeat\n  ok\nend\n"
                                  "box \"Commit message empty\" yes repeat\n");
    const HostRun tagged =
        box.Run({"--ui-script", box.Path("tag.script"), "tag", "-m", "first release", "rel1"});
    ASSERT_EQ(tagged.exitCode, 0) << tagged.out << tagged.err;
    EXPECT_EQ(tagged.out, "tag rel1: " + root + "/proj/tags/rel1\n");
    const std::string copied = std::to_string(before + 2);
    EXPECT_THAT(Svn(box.Root(), {"log", "-v", "-r", std::to_string(before + 3), root}),
                HasSubstr("A /proj/tags/rel1 (from /proj/trunk:" + copied + ")"));

    const HostRun listed = box.Run({"tags"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out, "tag rel1 r" + copied + " /proj/tags/rel1\n");

    // The same name in other letters is refused; nothing is made.
    const int head = Youngest();
    const HostRun again = box.Run({"tag", "REL1"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.err, HasSubstr("Tag or branch with the same name already exists!"));
    EXPECT_EQ(Youngest(), head);
    EXPECT_EQ(box.Run({"tag"}).exitCode, 2);
}

}  // namespace
}  // namespace harbrook::host::testing
