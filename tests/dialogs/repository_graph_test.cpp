// The repository graph built from hand-made logs, each written as `svn log -v`
// prints it and stored as the provider stores it, against the indented dump.

#include "dialogs/repository_graph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace harbrook::dialogs {
namespace {

// One revision of a hand-made log: its number and the lines `svn log -v` would print for it.
struct LoggedRevision {
    int number;
    // "A /b/x (from /t:3)", in the order `svn log -v` lists them.
    std::vector<std::string> changes;
};

// Action is the first character; the path runs from index 2 to " (from " or the end. For "A
// /branches/b (from /trunk:1)" that is "/branches/b", copyFromPath "/trunk" (between the
// 7-character marker and the last colon), and atoi("1)") gives 1.
provider::CChangedPath ParseChange(const std::string& line) {
    provider::CChangedPath change;
    change.action = line.substr(0, 1);
    const size_t from = line.find(" (from ");
    change.path = line.substr(2, from == std::string::npos ? std::string::npos : from - 2);
    if (from != std::string::npos) {
        // rfind takes the last colon, so the copy revision is the number after it.
        const size_t colon = line.rfind(':');
        change.copyFromPath = line.substr(from + 7, colon - from - 7);
        change.copyFromRevision = std::atoi(line.c_str() + colon + 1);
    }
    return change;
}

// The provider keeps a record's changed paths in the component's order reversed.
provider::HistoryMap Log(std::initializer_list<LoggedRevision> revisions) {
    provider::HistoryMap history;
    for (const LoggedRevision& logged : revisions) {
        provider::CHistoryRecord record;
        record.revision = std::to_string(logged.number);
        // Iterating in reverse stores the lines last first, as the provider stores them.
        for (auto line = logged.changes.rbegin(); line != logged.changes.rend(); ++line) {
            record.changedPaths.push_back(ParseChange(*line));
        }
        history.emplace(record.revision, record);
    }
    return history;
}

// A null root becomes "", which the cases use for a path with no graph.
std::string Dump(const provider::HistoryMap& history, const std::string& path) {
    const auto root = BuildRepositoryGraph(history, path);
    return root ? FormatGraph(*root) : "";
}

// Each dump line is "kind [revision] path", indented two spaces per level below the node it hangs
// from.
TEST(RepositoryGraphTest, BuildsTheGraphOfEachKindOfHistory) {
    struct Case {
        const char* name;
        provider::HistoryMap history;
        const char* path;
        const char* dump;  // empty: no graph
    };
    // In "copy from an older revision" r4 touches only /trunk, so no point is made for it and the
    // r5 copy hangs under the r3 point; in "renamed" the graph asked for /trunk/b.c still starts
    // at /trunk/a.c.
    const Case cases[] = {
        {"copy, graphed from the branch",
         Log({{1, {"A /branches", "A /trunk", "A /trunk/f.c"}},
              {2, {"A /branches/b (from /trunk:1)"}}}),
         "/branches/b/f.c",
         "origin [1] /trunk/f.c\n"
         "  copy [2] /branches/b/f.c\n"},
        {"copy from an older revision",
         Log({{1, {"A /branches", "A /trunk", "A /trunk/f.c"}},
              {2, {"M /trunk/f.c"}},
              {3, {"M /trunk/f.c"}},
              {4, {"M /trunk"}},
              {5, {"A /branches/b (from /trunk:3)"}}}),
         "/trunk/f.c",
         "origin [1] /trunk/f.c\n"
         "  revision [3] /trunk/f.c\n"
         "    copy [5] /branches/b/f.c\n"},
        {"parent folder deleted after changes",
         Log({{1, {"A /trunk", "A /trunk/f.c"}},
              {2, {"M /trunk/f.c"}},
              {3, {"M /trunk/f.c"}},
              {4, {"D /trunk"}}}),
         "/trunk/f.c",
         "origin [1] /trunk/f.c\n"
         "  revision [3] /trunk/f.c\n"
         "    deleted [4] /trunk/f.c\n"},
        {"parent folder deleted without changes",
         Log({{1, {"A /trunk", "A /trunk/f.c"}}, {2, {"D /trunk"}}}), "/trunk/f.c",
         "origin [1] /trunk/f.c\n"
         "  deleted [2] /trunk/f.c\n"},
        {"branch replaced by a newer copy",
         Log({{1, {"A /branches", "A /trunk", "A /trunk/f.c"}},
              {2, {"A /branches/b (from /trunk:1)"}},
              {3, {"M /trunk/f.c"}},
              {4, {"R /branches/b (from /trunk:3)"}}}),
         "/trunk/f.c",
         "origin [1] /trunk/f.c\n"
         "  copy [2] /branches/b/f.c\n"
         "  revision [3] /trunk/f.c\n"
         "    replaced [4] /branches/b/f.c\n"},
        {"renamed",
         Log({{1, {"A /trunk", "A /trunk/a.c"}},
              {2, {"M /trunk/a.c"}},
              {3, {"D /trunk/a.c", "A /trunk/b.c (from /trunk/a.c:2)"}}}),
         "/trunk/b.c",
         "origin [1] /trunk/a.c\n"
         "  revision [2] /trunk/a.c\n"
         "    deleted [3] /trunk/a.c\n"
         "    copy [3] /trunk/b.c\n"},
        {"later changes on the line and on the branch",
         Log({{1, {"A /branches", "A /trunk", "A /trunk/f.c"}},
              {2, {"A /branches/b (from /trunk:1)"}},
              {3, {"M /branches/b/f.c"}},
              {4, {"M /branches/b/f.c", "M /trunk/f.c"}},
              {5, {"M /trunk/f.c"}},
              {6, {"M /trunk"}}}),
         "/trunk/f.c",
         "origin [1] /trunk/f.c\n"
         "  copy [2] /branches/b/f.c\n"
         "    latest [4] /branches/b/f.c\n"
         "  latest [5] /trunk/f.c\n"},
        {"two branches copied from the same older revision",
         Log({{1, {"A /branches", "A /trunk", "A /trunk/f.c"}},
              {2, {"M /trunk/f.c"}},
              {3, {"M /trunk/f.c"}},
              {4, {"A /branches/a (from /trunk:2)"}},
              {5, {"A /branches/b (from /trunk:2)"}}}),
         "/trunk/f.c",
         "origin [1] /trunk/f.c\n"
         "  revision [2] /trunk/f.c\n"
         "    copy [4] /branches/a/f.c\n"
         "    copy [5] /branches/b/f.c\n"
         "    latest [3] /trunk/f.c\n"},
        // The point at r3 takes over both the deletion and the line brought
        // back in r5.
        {"line brought back from an older revision, then branched between",
         Log({{1, {"A /branches", "A /trunk", "A /trunk/f.c"}},
              {2, {"M /trunk/f.c"}},
              {3, {"M /trunk/f.c"}},
              {4, {"D /trunk"}},
              {5, {"A /trunk (from /trunk:2)"}},
              {6, {"A /branches/b (from /trunk:3)"}}}),
         "/trunk/f.c",
         "origin [1] /trunk/f.c\n"
         "  revision [2] /trunk/f.c\n"
         "    revision [3] /trunk/f.c\n"
         "      deleted [4] /trunk/f.c\n"
         "      copy [5] /trunk/f.c\n"
         "      copy [6] /branches/b/f.c\n"},
        {"copy-from revision 0 is no copy",
         Log({{1, {"A /trunk", "A /trunk/f.c (from /old/f.c:0)"}}, {2, {"M /trunk/f.c"}}}),
         "/trunk/f.c",
         "origin [1] /trunk/f.c\n"
         "  latest [2] /trunk/f.c\n"},
        // The folder's copy is met before what the revision did inside it.
        {"branch made without the file",
         Log({{1, {"A /branches", "A /trunk", "A /trunk/f.c", "A /trunk/g.c"}},
              {2, {"A /branches/b (from /trunk:1)", "D /branches/b/f.c"}}}),
         "/trunk/f.c",
         "origin [1] /trunk/f.c\n"
         "  copy [2] /branches/b/f.c\n"
         "    deleted [2] /branches/b/f.c\n"},
        // The file's own entry is met before the copied folder's.
        {"file added to a branch as it is made",
         Log({{1, {"A /branches", "A /trunk", "A /trunk/f.c"}},
              {2, {"A /branches/b (from /trunk:1)", "A /branches/b/new.c"}}}),
         "/branches/b/new.c", "origin [2] /branches/b/new.c\n"},
        // "/trunk/f" is not a part of "/trunk/f.c".
        {"a path that is only a prefix of the log's", Log({{1, {"A /trunk", "A /trunk/f.c"}}}),
         "/trunk/f", ""},
        {"a path the log never adds", Log({{1, {"A /trunk"}}}), "/other", ""},
    };
    // The case name goes with the failure message, since several cases share one test.
    for (const Case& c : cases) {
        EXPECT_EQ(Dump(c.history, c.path), c.dump) << c.name;
    }
}

}  // namespace
}  // namespace harbrook::dialogs
