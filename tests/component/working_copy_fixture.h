#pragma once

// A repository with a checked-out working copy, and the `svn` command line
// read back as the witness of what the changing calls did.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "svn_sandbox.h"
#include "test_sinks.h"

namespace harbrook::component::testing {

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

inline std::string Trimmed(const std::string& text) {
    const size_t end = text.find_last_not_of(" \r\n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

class WorkingCopyTest : public SvnSandbox {
  protected:
    // `svn checkout` of a repository folder into Root()/name.
    std::string CheckOut(const std::string& below, const std::string& name = "wc") {
        const std::string folder = Root() + "/" + name;
        Svn({"checkout", "-q", Url(below), folder});
        return folder;
    }

    // `svn status` of a folder: path relative to it -> the seven status
    // columns. Unchanged items are not listed.
    static std::map<std::string, std::string> SvnStatus(const std::string& folder) {
        std::map<std::string, std::string> columns;
        for (const auto& line : Lines(Svn({"status", folder}))) {
            if (line.size() < 9 || line.compare(8, folder.size(), folder) != 0) continue;
            std::string name = line.substr(8 + folder.size());
            if (!name.empty() && name[0] == '/') name.erase(0, 1);
            columns[name] = line.substr(0, 7);
        }
        return columns;
    }

    // The paths a revision changed, as `svn log -v` shows them: "M /trunk/a.txt",
    // "A /branches/b (from /trunk:3)".
    std::set<std::string> ChangedPaths(int revision) {
        std::set<std::string> paths;
        bool inList = false;
        for (const auto& line :
             Lines(Svn({"log", "-v", "-q", "-r", std::to_string(revision), RepositoryUrl()}))) {
            if (line == "Changed paths:") {
                inList = true;
            } else if (inList && line.size() > 3 && line.compare(0, 3, "   ") == 0) {
                paths.insert(line.substr(3));
            } else {
                inList = false;
            }
        }
        return paths;
    }

    // One item of `svn info --show-item` ("url", "revision", "schedule", ...).
    static std::string InfoItem(const std::string& target, const std::string& item) {
        return Trimmed(Svn({"info", "--show-item", item, target}));
    }

    // One field of plain `svn info` ("Lock Owner", "Moved From", ...); empty
    // when the item has no such field.
    static std::string InfoField(const std::string& target, const std::string& field) {
        for (const auto& line : Lines(Svn({"info", target}))) {
            if (line.compare(0, field.size() + 2, field + ": ") == 0) {
                return line.substr(field.size() + 2);
            }
        }
        return {};
    }

    ComPtr<RecordingSink> Subscribe(client::ISvnClient* client) {
        auto sink = platform::MakeComObject<RecordingSink>();
        ComPtr<client::ISvnClient>(client)
            .As<client::IConnectionPointContainer>()
            ->FindConnectionPoint(client::ISvnClientEvents::kIid)
            ->Advise(static_cast<client::ISvnClientEvents*>(sink.Get()));
        return sink;
    }

    // The actions notified for one path, in order.
    static std::vector<int32_t> ActionsFor(const RecordingSink& sink, const std::string& path) {
        std::vector<int32_t> actions;
        for (const auto& n : sink.notifications) {
            if (n.path == path) actions.push_back(n.action);
        }
        return actions;
    }
};

}  // namespace harbrook::component::testing
