// One recursive status for a call that names files in many folders of a
// working copy: every file answers exactly as folder-by-folder loads answer
// it, and no folder costs more client calls than it did.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "infra/debug_log.h"
#include "status_fixture.h"

namespace harbrook::provider::testing {
namespace {

namespace names = infra::settings;

// Below the project (every item committed unless said otherwise):
//   a.txt ... e.txt, sub/x.txt    from the status fixture
//   f1/one.txt                    edited here; f1/added.txt added, f1/loose.txt unversioned
//   f1/Dup.txt, f1/dup.txt        dup.txt edited here; the cache keeps one of the two
//   f2/two.txt                    newer in the repository
//   f3/three.txt                  f3/new.txt only in the repository
//   f4/four.txt                   f4/nested: a checkout of ^/lib inside a versioned folder
//   f5/five.txt                   f5/ext: folder external of ^/lib; f5/fext.txt: file external
//   deep/d.txt, deep/inner/z.txt  z.txt newer in the repository
//   gone/g.txt                    the folder deleted here
//   added/n.txt                   the folder added here
//   unv/loose.txt                 unversioned; unv/inner: a checkout of ^/Project/f1
//   nowhere/file.txt              nothing on disk
class StatusWalk : public StatusTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StatusTest::SetUp());
        const std::string lib = Folder() + "/lib";
        ASSERT_TRUE(infra::PathParts(lib).CreateFolders());
        WriteFile(lib + "/l.txt", "l line\n");
        Alice({"import", "-q", "-m", "the library", lib, LibUrl()});

        for (const auto& [path, text] :
             std::vector<std::pair<std::string, std::string>>{{"f1/one.txt", "one\n"},
                                                              {"f1/Dup.txt", "dup\n"},
                                                              {"f1/dup.txt", "dup\n"},
                                                              {"f2/two.txt", "two\n"},
                                                              {"f3/three.txt", "three\n"},
                                                              {"f4/four.txt", "four\n"},
                                                              {"f5/five.txt", "five\n"},
                                                              {"deep/d.txt", "d\n"},
                                                              {"deep/inner/z.txt", "z\n"},
                                                              {"gone/g.txt", "g\n"}}) {
            ASSERT_TRUE(infra::PathParts(infra::PathParts(InOther(path)).Folder()).CreateFolders());
            WriteFile(InOther(path), text);
        }
        for (const char* folder : {"f1", "f2", "f3", "f4", "f5", "deep", "gone"}) {
            Alice({"add", "-q", InOther(folder)});
        }
        Alice(
            {"propset", "-q", "svn:externals", "^/lib ext\n^/lib/l.txt fext.txt\n", InOther("f5")});
        Alice({"commit", "-q", "-m", "tree", OtherCopy()});
        Alice({"update", "-q", WorkingCopy()});
        Alice({"update", "-q", OtherCopy()});

        // Newer in the repository than in the project's working copy.
        WriteFile(InOther("f2/two.txt"), "two changed\n");
        WriteFile(InOther("deep/inner/z.txt"), "z changed\n");
        WriteFile(InOther("f3/new.txt"), "new\n");
        Alice({"add", "-q", InOther("f3/new.txt")});
        Alice({"commit", "-q", "-m", "behind its back", OtherCopy()});

        // The project's own changes.
        WriteFile(InWc("f1/one.txt"), "one edited\n");
        WriteFile(InWc("f1/dup.txt"), "dup edited\n");
        WriteFile(InWc("f1/added.txt"), "added\n");
        Alice({"add", "-q", InWc("f1/added.txt")});
        WriteFile(InWc("f1/loose.txt"), "loose\n");
        ASSERT_TRUE(infra::PathParts(InWc("unv")).CreateFolders());
        WriteFile(InWc("unv/loose.txt"), "loose\n");
        Alice({"checkout", "-q", ProjectUrl() + "/f1", InWc("unv/inner")});
        Alice({"checkout", "-q", LibUrl(), InWc("f4/nested")});
        Alice({"rm", "-q", InWc("gone")});
        ASSERT_TRUE(infra::PathParts(InWc("added")).CreateFolders());
        WriteFile(InWc("added/n.txt"), "n\n");
        Alice({"add", "-q", InWc("added")});

        // A file asked in a missing folder makes the folder: one burst first,
        // so that every compared burst starts from the same disk.
        Answers(false);
        EndBurst();
    }

    std::string LibUrl() { return Server().Url("repo/lib"); }

    static std::vector<std::string> AskedNames() {
        return {"a.txt",           "sub/x.txt",   "f1/one.txt",    "f1/added.txt",
                "f1/dup.txt",      "f1/DUP.txt",  "f1/loose.txt",  "f2/two.txt",
                "f3/three.txt",    "f3/new.txt",  "f4/four.txt",   "f4/nested",
                "f4/nested/l.txt", "f5/five.txt", "f5/ext",        "f5/ext/l.txt",
                "f5/fext.txt",     "deep/d.txt",  "deep/inner",    "deep/inner/z.txt",
                "gone/g.txt",      "added/n.txt", "unv/loose.txt", "unv/inner/one.txt",
                "nowhere/file.txt"};
    }

    struct Answer {
        int32_t bits = -1;
        std::string extra;
    };

    // Every asked file's status bits and extra text in one operation, with
    // the whole list told first when `walk`.
    std::map<std::string, Answer> Answers(bool walk) {
        std::vector<std::string> paths;
        for (const std::string& name : AskedNames()) {
            paths.push_back(InWc(name));
        }
        const Operation operation(Provider());
        if (walk) {
            Provider().PrepareStatusOf(paths);
        }
        std::map<std::string, Answer> answers;
        for (const std::string& path : paths) {
            Answer& answer = answers[path];
            EXPECT_TRUE(Provider().GetFileStatus(path, answer.bits));
            EXPECT_TRUE(Provider().GetFileExtraInfo(path, answer.extra));
        }
        return answers;
    }

    // Lines of `log` that start with `head`, by what follows it.
    static std::map<std::string, int> Counted(const DebugLogTail& log, const std::string& head,
                                              const std::string& tail = "") {
        infra::FlushDebugLog();
        std::map<std::string, int> counts;
        for (const std::string& line : log.Lines()) {
            if (line.starts_with(head) && line.ends_with(tail) &&
                line.size() >= head.size() + tail.size()) {
                ++counts[line.substr(head.size(), line.size() - head.size() - tail.size())];
            }
        }
        return counts;
    }
};

TEST_F(StatusWalk, OneWalkAnswersWhatFolderLoadsAnswerAndSavesTheirCalls) {
    const std::set<std::string> filled = {
        WorkingCopy(), InWc("sub"), InWc("f1"),   InWc("f2"),         InWc("f3"),
        InWc("f4"),    InWc("f5"),  InWc("deep"), InWc("deep/inner"), InWc("added")};
    for (const char* serverStatus : {"0", "1"}) {
        SCOPED_TRACE(std::string("repository data ") + serverStatus);
        Set(names::kServerStatus, serverStatus);

        const DebugLogTail byFolder;
        const auto expected = Answers(false);
        EndBurst();
        const auto folderLoads = Counted(byFolder, "Get Status for folder >> ", " : ");
        EXPECT_TRUE(Counted(byFolder, "Get Status for tree >> ").empty());

        const DebugLogTail walked;
        const auto answers = Answers(true);
        EndBurst();
        for (const auto& [path, answer] : expected) {
            SCOPED_TRACE(path);
            ASSERT_TRUE(answers.contains(path));
            EXPECT_EQ(answers.at(path).bits, answer.bits);
            EXPECT_EQ(answers.at(path).extra, answer.extra);
        }
        // The answers are not all alike: the walk has something to get wrong.
        EXPECT_EQ(expected.at(InWc("f1/one.txt")).bits, 0x1003);
        EXPECT_EQ(expected.at(InWc("f1/dup.txt")).bits, 0x1);  // Dup.txt is listed first
        EXPECT_EQ(expected.at(InWc("f2/two.txt")).bits, serverStatus[0] == '1' ? 0x21 : 0x1);
        EXPECT_EQ(expected.at(InWc("f5/ext/l.txt")).bits, 0x1);
        EXPECT_EQ(expected.at(InWc("unv/loose.txt")).bits, 0);

        EXPECT_EQ(Counted(walked, "Get Status for tree >> ", " : "),
                  (std::map<std::string, int>{{WorkingCopy(), 1}}));
        const auto fills = Counted(walked, "Fill Status for folder >> ");
        std::set<std::string> fillSet;
        for (const auto& [folder, count] : fills) {
            EXPECT_EQ(count, 1) << folder;
            fillSet.insert(folder);
        }
        EXPECT_EQ(fillSet, filled);
        // No folder costs more: a filled folder is not loaded again for the
        // same question, a folder the walk left is loaded as before.
        const auto loads = Counted(walked, "Get Status for folder >> ", " : ");
        std::set<std::string> folders;
        for (const auto& counts : {folderLoads, loads, fills}) {
            for (const auto& entry : counts) {
                folders.insert(entry.first);
            }
        }
        for (const std::string& folder : folders) {
            SCOPED_TRACE(folder);
            const int before = folderLoads.contains(folder) ? folderLoads.at(folder) : 0;
            const int now = loads.contains(folder) ? loads.at(folder) : 0;
            const int fill = fills.contains(folder) ? fills.at(folder) : 0;
            EXPECT_EQ(now + fill, before);
            if (fill != 0 && serverStatus[0] == '1') {
                EXPECT_EQ(now, 0);
            }
        }
        for (const char* other : {"f4/nested", "f5/ext", "unv/inner"}) {
            EXPECT_TRUE(loads.contains(InWc(other))) << other;
        }
    }
}

TEST_F(StatusWalk, ASmallCallLoadsFolderByFolder) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool walks;
    };
    const std::vector<Case> cases = {
        {"one file", {"deep/inner/z.txt"}, false},
        {"seven folders",
         {"a.txt", "sub/x.txt", "f1/one.txt", "f2/two.txt", "f3/three.txt", "f4/four.txt",
          "f5/five.txt", "f5/fext.txt", "a.txt", "b.txt"},
         false},
        {"eight folders, one from another working copy",
         {"a.txt", "sub/x.txt", "f1/one.txt", "f2/two.txt", "f3/three.txt", "f4/four.txt",
          "f5/five.txt", "f4/nested/l.txt"},
         false},
        {"eight folders",
         {"a.txt", "sub/x.txt", "f1/one.txt", "f2/two.txt", "f3/three.txt", "f4/four.txt",
          "f5/five.txt", "deep/d.txt"},
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<std::string> paths;
        for (const std::string& name : test.names) {
            paths.push_back(InWc(name));
        }
        const DebugLogTail log;
        {
            const Operation operation(Provider());
            Provider().PrepareStatusOf(paths);
        }
        EndBurst();
        EXPECT_EQ(Counted(log, "Get Status for tree >> ").size(), test.walks ? 1u : 0u);
    }

    // Folders loaded earlier in the burst do not count.
    const DebugLogTail log;
    {
        const Operation operation(Provider());
        int32_t status = 0;
        EXPECT_TRUE(Provider().GetFileStatus(InWc("deep/d.txt"), status));
        Provider().PrepareStatusOf({InWc("a.txt"), InWc("sub/x.txt"), InWc("f1/one.txt"),
                                    InWc("f2/two.txt"), InWc("f3/three.txt"), InWc("f4/four.txt"),
                                    InWc("f5/five.txt"), InWc("deep/d.txt")});
    }
    EXPECT_TRUE(Counted(log, "Get Status for tree >> ").empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
