#pragma once

// A project for the checkout tests: the status tests' repository and two
// working copies of alice's, with helpers that read what `svn` and the
// checkout marker files say afterwards.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "provider/checkout_marker.h"
#include "provider/last_error.h"
#include "status_fixture.h"

namespace harbrook::provider::testing {

using component::testing::ReadBytes;

class CheckoutTest : public StatusTest {
  protected:
    // Sets a property of `name` from the second working copy, commits it and
    // brings the project's working copy up to it.
    void CommitProperty(const std::string& name, const std::string& property,
                        const std::string& value) {
        Alice({"propset", "-q", property, value, InOther(name)});
        Alice({"commit", "-q", "-m", "property", OtherCopy()});
        Alice({"update", "-q", WorkingCopy()});
    }

    // One checkout request in an operation of its own, the output recorded
    // from a clean start.
    bool Checkout(const std::vector<std::string>& paths) {
        TextOut().clear();
        const Operation operation(Provider(), true);
        return Provider().CheckoutFiles(paths, "a comment nobody keeps");
    }

    // The names a working-copy folder's checkout marker file lists; `below`
    // is the folder's path inside the project ("" for the project itself).
    MarkerNames Marker(const std::string& below = "") const {
        std::string file = WorkingCopy() + "/.svn/harbrook";
        if (!below.empty()) {
            file += "/+" + below;
        }
        return ReadCheckoutMarker(file + "/" + kCheckoutMarkerFileName);
    }

    // The lock column of `svn status` for a file of the project's working
    // copy: 'K' when this working copy holds its lock, ' ' without one.
    static char LockColumnOf(const std::string& path) {
        const std::string line = Alice({"status", "-v", path});
        return line.size() > 5 ? line[5] : '?';
    }

    // The token of the lock this working copy holds on `path`, "" without one.
    static std::string LockTokenOf(const std::string& path) {
        std::istringstream info(Alice({"info", path}));
        const std::string label = "Lock Token: ";
        for (std::string line; std::getline(info, line);) {
            if (line.starts_with(label)) {
                return line.substr(label.size());
            }
        }
        return {};
    }

    // The lines the output window got, in order.
    static std::vector<std::string> Output() { return TextOutTexts(); }
};

}  // namespace harbrook::provider::testing
