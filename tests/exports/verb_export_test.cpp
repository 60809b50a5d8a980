// HbRunVerb: a verb the library does not know is refused without a word; a
// malformed call or a failed step answers SCC_E_NONSPECIFICERROR with its
// reason on the caller's error stream and never a message box, since a text
// host may have nobody to see one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "provider/last_error.h"

namespace harbrook::exports::testing {
namespace {

using ::testing::HasSubstr;

struct Written {
    std::string out;
    std::string err;
};

void Collect(LPVOID data, LONG stream, LPCSTR bytes, LONG count) {
    auto& written = *static_cast<Written*>(data);
    (stream == HB_VERB_OUT ? written.out : written.err).append(bytes, static_cast<size_t>(count));
}

using VerbExportTest = ExportsTest;

TEST_F(VerbExportTest, BadCallsAndFailedStepsAreToldOnTheErrorStream) {
    static const char* path[] = {"/nonexistent/a.c"};
    static const char* withNull[] = {nullptr};
    static const char* negativeLimit[] = {"/nonexistent/a.c", "-3"};
    struct Case {
        const char* name;
        const char* verb;
        LONG count;
        const char** args;
        SCCRTN result;
        const char* reason;  // a part of what the error stream says; null: nothing
    };
    const std::vector<Case> cases = {
        {"unknown verb", "frobnicate", 1, path, SCC_E_OPNOTSUPPORTED, nullptr},
        {"no verb", nullptr, 1, path, SCC_E_NONSPECIFICERROR, "Invalid arguments"},
        {"too few operands", "cat", 1, path, SCC_E_NONSPECIFICERROR, "Invalid arguments"},
        {"too many operands", "blame", 2, negativeLimit, SCC_E_NONSPECIFICERROR,
         "Invalid arguments"},
        {"null operand array", "log", 1, nullptr, SCC_E_NONSPECIFICERROR, "Invalid arguments"},
        {"null operand", "log", 1, withNull, SCC_E_NONSPECIFICERROR, "Invalid arguments"},
        {"negative limit", "log", 2, negativeLimit, SCC_E_NONSPECIFICERROR, "Invalid arguments"},
        // No client component beside the test program: the step itself fails.
        {"failed step", "props", 1, path, SCC_E_NONSPECIFICERROR, "COM.SvnClient.Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Written written;
        EXPECT_EQ(HbRunVerb(Context(), IdeWindow(), c.verb, c.count, c.args, Collect, &written),
                  c.result);
        EXPECT_EQ(written.out, "");
        if (c.reason == nullptr) {
            EXPECT_EQ(written.err, "");
        } else {
            EXPECT_THAT(written.err, HasSubstr(c.reason));
            EXPECT_EQ(written.err, provider::LastErrorText() + "\n");
        }
        // Without a callback the answer is the same and nothing breaks.
        EXPECT_EQ(HbRunVerb(Context(), IdeWindow(), c.verb, c.count, c.args, nullptr, nullptr),
                  c.result);
    }
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace harbrook::exports::testing
