#pragma once

// Get latest, folder update and revert over a real repository behind
// svnserve: the `svn` command line makes the changes behind the provider's
// back and is the witness of what the provider's calls did.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conflicts_fixture.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider::testing {

class GetTest : public ConflictTest {
  protected:
    CNodreyCvs& Cvs() { return dynamic_cast<CNodreyCvs&>(Provider()); }

    // SccGetLatest as the IDE's modal operation runs it.
    bool Get(const std::vector<std::string>& paths, const AdvancedGetOptions* options = nullptr) {
        const Operation operation(Provider(), true);
        return Provider().SccGetLatest(paths, options);
    }

    // The working revision `svn info` gives for a path.
    static std::string RevisionOf(const std::string& path) {
        return Trimmed(Svn({"info", "--show-item", "revision", path}));
    }
    // The first seven columns of `svn status` for a path ("" when clean).
    static std::string SvnStatusOf(const std::string& path) {
        const std::string line = Svn({"status", path});
        return line.size() < 7 ? std::string() : line.substr(0, 7);
    }
    static std::string Trimmed(std::string text) {
        while (!text.empty() &&
               (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
            text.pop_back();
        }
        return text;
    }
    // How many "Getting files in: " lines reached the output window.
    static size_t GettingLines() {
        size_t count = 0;
        for (const std::string& text : TextOutTexts()) {
            count += text.starts_with("Getting files in: ") ? 1 : 0;
        }
        return count;
    }
};

}  // namespace harbrook::provider::testing
