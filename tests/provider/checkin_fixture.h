#pragma once

// The check-in tests' project: the checkout tests' repository behind
// svnserve, with helpers that read the repository's revisions, log and locks
// through the `svn` command line.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "checkout_fixture.h"
#include "infra/setting_names.h"
#include "platform/files.h"

namespace harbrook::provider::testing {

class CheckinTest : public CheckoutTest {
  protected:
    // One check-in request in an operation of its own.
    bool Checkin(const std::vector<std::string>& paths, const std::string& comment,
                 bool keepCheckedOut, bool updateFirst = true) {
        TextOut().clear();
        const Operation operation(Provider(), true);
        return Provider().CheckinFiles(paths, comment, keepCheckedOut, updateFirst);
    }

    // A new burst that also sees what the command line changed in the
    // repository meanwhile: the component keeps the repository's side of a
    // status for as long as questions keep coming within a second.
    void NextBurst() {
        EndBurst();
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }

    // Locks `name` as a reserved checkout does; `svn lock` would not be seen
    // by a burst whose status the component still keeps.
    void ReservedCheckout(const std::string& name) {
        Set(infra::settings::kReservedCheckout, "1");
        Set(infra::settings::kUpdateBinaryCheckout, "0");
        ASSERT_TRUE(Checkout({InWc(name)})) << LastErrorText();
        Set(infra::settings::kReservedCheckout, "0");
        ASSERT_EQ(LockColumnOf(InWc(name)), 'K');
    }

    std::string FileUrl(const std::string& name) const { return ProjectUrl() + "/" + name; }
    std::string RepositoryUrl() const { return ProjectUrl().substr(0, ProjectUrl().rfind('/')); }

    // The repository's youngest revision.
    int Head() const {
        return std::stoi(Alice({"info", "--show-item", "revision", RepositoryUrl()}));
    }

    // "M /Project/a.txt"-style lines of what `revision` changed, in the order
    // `svn log -v` lists them.
    std::vector<std::string> ChangedPaths(int revision) const {
        std::istringstream log(
            Alice({"log", "-v", "-q", "-r", std::to_string(revision), RepositoryUrl()}));
        std::vector<std::string> changed;
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("   ")) {
                changed.push_back(line.substr(3));
            }
        }
        return changed;
    }

    // The log message of `revision`, its lines ending in "\n".
    std::string LogMessage(int revision) const {
        const std::string xml =
            Alice({"log", "--xml", "-r", std::to_string(revision), RepositoryUrl()});
        const size_t start = xml.find("<msg>");
        const size_t end = xml.find("</msg>");
        if (start == std::string::npos || end == std::string::npos) {
            return {};
        }
        return xml.substr(start + 5, end - start - 5);
    }

    // The repository's lock on a file of the project: owner and comment.
    struct RepositoryLock {
        std::string owner;
        std::string comment;
    };
    std::optional<RepositoryLock> LockOf(const std::string& name) const {
        std::istringstream info(Alice({"info", FileUrl(name)}));
        std::optional<RepositoryLock> lock;
        for (std::string line; std::getline(info, line);) {
            if (line.starts_with("Lock Owner: ")) {
                lock = RepositoryLock{line.substr(12), {}};
            } else if (lock && line.starts_with("Lock Comment")) {
                std::getline(info, lock->comment);
            }
        }
        return lock;
    }

    // The first column of `svn status` for a file: 'M', 'A', ' ', ...; '-'
    // when it is not listed at all (unchanged or unknown).
    static char ItemColumnOf(const std::string& path) {
        const std::string line = Alice({"status", path});
        return line.empty() ? '-' : line[0];
    }

    static bool ReadOnly(const std::string& path) {
        return platform::IsReadOnly(path).value_or(false);
    }
};

}  // namespace harbrook::provider::testing
