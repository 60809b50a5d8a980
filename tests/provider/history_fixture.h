#pragma once

// A repository with a history worth following, over file:// in a folder
// whose name has a blank (so the client's root is escaped while the
// provider's URLs are not), and a working copy of it. `svnmucc` makes the
// revisions; `svn log -v`, `svn info` and `svn blame` are the witnesses.
//
//   r1      t/a.c, t/z.c, u/m.cpp, v/p.c, v/q.c, old/x.c
//   r2..r9  a line appended to t/a.c each (r5 has no author, r7 a long one)
//   r10     t/a.c renamed to t/b.c
//   r11..25 a line appended to t/b.c each
//   r26     u/m.cpp changed, t/z.c copied to u/m.c
//   r27     v/q.c renamed to v/r.c, v/p.c renamed to v/q.c
//   r28     old copied to w, w/x.c deleted, old/x.c copied to w/b.c

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "component/svn_sandbox.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;

inline constexpr char kLongAuthor[] = "maximilian-long";

class HistoryTest : public ConnectedProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
        const auto made = RunProgram({"svnadmin", "create", RepositoryPath()});
        ASSERT_EQ(made.exitCode, 0) << made.err;

        std::string text = "a1\n";
        Mucc("alice", {"mkdir", "t", "mkdir", "u", "mkdir", "v", "mkdir", "old"}, text,
             {"t/a.c", "t/z.c", "u/m.cpp", "v/p.c", "v/q.c", "old/x.c"});
        for (int revision = 2; revision <= 9; ++revision) {
            text += "a line of r" + std::to_string(revision) + "\n";
            Mucc(revision == 7 ? kLongAuthor : "alice", {}, text, {"t/a.c"});
        }
        Mucc("alice", {"mv", "t/a.c", "t/b.c"});
        for (int revision = 11; revision <= 25; ++revision) {
            text += "b line of r" + std::to_string(revision) + "\n";
            Mucc("bob", {}, text, {"t/b.c"});
        }
        Mucc("alice", {"cp", "25", "t/z.c", "u/m.c"}, "changed\n", {"u/m.cpp"});
        Mucc("alice", {"mv", "v/q.c", "v/r.c", "mv", "v/p.c", "v/q.c"});
        Mucc("alice", {"cp", "27", "old", "w", "rm", "w/x.c", "cp", "27", "old/x.c", "w/b.c"});
        const auto stripped =
            RunProgram({"svnadmin", "delrevprop", RepositoryPath(), "-r", "5", "svn:author"});
        ASSERT_EQ(stripped.exitCode, 0) << stripped.err;
        Svn({"checkout", "-q", EscapedUrl(""), WorkingCopy()});

        StartProvider();
    }

    std::string RepositoryPath() const { return Folder() + "/repo dir"; }
    // As the provider keeps URLs: decoded.
    std::string Url(const std::string& below) const {
        return "file://" + RepositoryPath() + (below.empty() ? "" : "/" + below);
    }
    std::string EscapedUrl(const std::string& below) const {
        return "file://" + Folder() + "/repo%20dir" + (below.empty() ? "" : "/" + below);
    }
    std::string WorkingCopy() const { return Folder() + "/wc"; }
    std::string InWc(const std::string& below) const { return WorkingCopy() + "/" + below; }

    // The history in an operation of the IDE's, so that the output lines
    // reach it.
    bool History(const std::string& path, HistoryMap& history, int32_t limit = 0,
                 bool withChangedPaths = true, const std::string& start = "HEAD") {
        const OperationScope operation(Provider(), true);
        return Provider().GetFileHistory(path, history, false, withChangedPaths, limit, start);
    }

    // The revisions `svn log -q` lists for a target, newest first.
    static std::vector<std::string> LoggedRevisions(const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {"log", "-q"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::istringstream log(Svn(command));
        std::vector<std::string> revisions;
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("r")) {
                revisions.push_back(line.substr(1, line.find(' ') - 1));
            }
        }
        return revisions;
    }

    // The header line of `svn log -r` for one revision:
    // "r10 | alice | 2024-03-01 14:05:09 +0100 (Fri, 01 Mar 2024) | 1 line".
    std::string LogHeader(const std::string& revision) const {
        std::istringstream log(Svn({"log", "-r", revision, EscapedUrl("")}));
        std::string line;
        while (std::getline(log, line) && !line.starts_with("r" + revision + " |")) {
        }
        return line;
    }

    // "A /t/b.c (from /t/a.c:9)" lines of `svn log -v` for one revision, in
    // its order.
    std::vector<std::string> LoggedChanges(const std::string& revision) const {
        std::istringstream log(Svn({"log", "-v", "-q", "-r", revision, EscapedUrl("")}));
        std::vector<std::string> changes;
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("   ")) {
                changes.push_back(line.substr(3));
            }
        }
        return changes;
    }

    // Where `svn info` says the item of `escapedUrl` (at HEAD) was in
    // `revision`, as a repository path.
    std::string PlaceIn(const std::string& escapedUrl, int revision) const {
        std::string path = Svn({"info", "--show-item", "relative-url", escapedUrl + "@HEAD", "-r",
                                std::to_string(revision)});
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) {
            path.pop_back();
        }
        return path.starts_with("^") ? path.substr(1) : path;
    }

  private:
    // One revision by `user`: the operations, then every file of `files`
    // given `text`.
    void Mucc(const std::string& user, std::vector<std::string> operations,
              const std::string& text = {}, const std::vector<std::string>& files = {}) {
        const std::string content = Folder() + "/content";
        if (!files.empty()) WriteFile(content, text);
        for (const std::string& file : files) {
            operations.insert(operations.end(), {"put", content, file});
        }
        std::vector<std::string> command = {
            "svnmucc", "--non-interactive", "--username", user,
            "-U",      EscapedUrl(""),      "-m",         "change by " + user};
        command.insert(command.end(), operations.begin(), operations.end());
        const auto result = RunProgram(command);
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
};

}  // namespace harbrook::provider::testing
