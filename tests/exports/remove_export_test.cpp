// SccRemove end to end over a real working copy and svnserve: bit 0 of the
// options decides whether the working file goes with the repository's copy,
// with the `svn` command line as the witness.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "harbrook/scc.h"
#include "provider/last_error.h"
#include "provider/status_fixture.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::ReadBytes;
using provider::LastErrorText;

class RemoveExportTest : public provider::testing::StatusTest {
  protected:
    SCCRTN Remove(const std::string& path, LONG options) {
        const char* files[] = {path.c_str()};
        return SccRemove(&Provider(), reinterpret_cast<HWND>(0x7e5150), 1, files, "gone", options,
                         nullptr);
    }
};

TEST_F(RemoveExportTest, OptionBitZeroDecidesWhetherTheWorkingFileGoes) {
    struct Case {
        const char* name;
        LONG options;
        bool kept;
    };
    for (const Case& c : {Case{"a.txt", 0, true}, Case{"b.txt", 0x1, false}}) {
        SCOPED_TRACE(c.name);
        const std::string path = InWc(c.name);

        ASSERT_EQ(Remove(path, c.options), SCC_OK) << LastErrorText();

        EXPECT_EQ(Alice({"ls", ProjectUrl()}).find(c.name), std::string::npos);
        struct stat info {};
        EXPECT_EQ(lstat(path.c_str(), &info) == 0, c.kept);
        if (c.kept) {
            EXPECT_EQ(ReadBytes(path), std::string(1, c.name[0]) + " line\n");
            EXPECT_EQ(Alice({"status", path}).substr(0, 1), "?");
        }
    }
}

}  // namespace
}  // namespace harbrook::exports::testing
