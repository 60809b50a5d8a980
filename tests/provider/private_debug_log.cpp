// Every test of this binary runs in a process of its own, many at once; the
// log beside the binary would interleave their lines, and tests that read
// the log back would see the others'. Each process writes to a folder of
// its own, removed when it ends.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "infra/debug_log.h"

namespace {

class PrivateDebugLog {
  public:
    PrivateDebugLog() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "harbrook-log-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        harbrook::infra::testing::UseDebugLogFolder(folder_);
    }
    PrivateDebugLog(const PrivateDebugLog&) = delete;
    PrivateDebugLog& operator=(const PrivateDebugLog&) = delete;
    ~PrivateDebugLog() {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::string folder_;
};

const PrivateDebugLog privateDebugLog;

}  // namespace
