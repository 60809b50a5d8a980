// A fault inside the Subversion library during a status query: the IDE gets
// a failed call, and the provider's next call runs on a new client that still
// knows the user's login, not on the one whose state the fault left unknown.

// The shared repository fixtures name the component by this macro.
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <svn_client.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

#include "harbrook/scc.h"
#include "provider/login_dialog.h"
#include "provider/status_fixture.h"

namespace {

std::atomic<bool> faultInNextStatus{false};
std::atomic<int> callsOnFaultedClient{0};
// Written into the client context that faulted: a client made afterwards
// names itself, so the mark is seen again only if that context is reused,
// wherever a new one was allocated.
constexpr char kFaultedMark[] = "faulted";

__attribute__((noinline, no_sanitize("undefined"))) void StoreThroughNull() {
    volatile int* volatile target = nullptr;
    *target = 1;
}

using StatusFunction = decltype(&svn_client_status6);

StatusFunction LibraryStatusFunction() {
    // Loaded by then: the component that calls this links the library.
    void* library = dlopen("libsvn_client-1.so.1", RTLD_NOW | RTLD_NOLOAD);
    return library == nullptr
               ? nullptr
               : reinterpret_cast<StatusFunction>(dlsym(library, "svn_client_status6"));
}

}  // namespace

// The library's status call as the component sees it: this program exports
// the symbol (see its CMakeLists.txt), so the component's call lands here
// first. It faults when told to, as a fault inside the library would, and
// counts the calls that come on the client that faulted; otherwise the
// library answers.
extern "C" svn_error_t* svn_client_status6(
    svn_revnum_t* resultRev, svn_client_ctx_t* ctx, const char* path,
    const svn_opt_revision_t* revision, svn_depth_t depth, svn_boolean_t getAll,
    svn_boolean_t checkOutOfDate, svn_boolean_t checkWorkingCopy, svn_boolean_t noIgnore,
    svn_boolean_t ignoreExternals, svn_boolean_t depthAsSticky,
    const apr_array_header_t* changelists, svn_client_status_func_t statusFunc, void* statusBaton,
    apr_pool_t* scratchPool) {
    if (ctx->client_name == kFaultedMark) {
        ++callsOnFaultedClient;
    }
    if (faultInNextStatus.exchange(false)) {
        ctx->client_name = kFaultedMark;
        StoreThroughNull();
    }
    static const StatusFunction library = LibraryStatusFunction();
    if (library == nullptr) {
        // Nothing this program could answer in the library's place.
        std::abort();
    }
    return library(resultRev, ctx, path, revision, depth, getAll, checkOutOfDate, checkWorkingCopy,
                   noIgnore, ignoreExternals, depthAsSticky, changelists, statusFunc, statusBaton,
                   scratchPool);
}

namespace harbrook::exports::testing {
namespace {

using component::testing::WriteFile;

constexpr LONG kControlled = SCC_STATUS_CONTROLLED;
constexpr LONG kModified = kControlled | SCC_STATUS_CHECKEDOUT | SCC_STATUS_OUTBYUSER;

class ClientFaultTest : public provider::testing::StatusTest {
  protected:
    LPVOID Context() { return &Provider(); }

    size_t LoginsAsked() {
        const auto transcript = Host().Transcript();
        return static_cast<size_t>(std::count_if(
            transcript.begin(), transcript.end(), [](const ui::TranscriptEntry& entry) {
                return entry.kind == ui::TranscriptEntry::Kind::Dialog &&
                       entry.resourceId == provider::kLoginDialogId;
            }));
    }

    SCCRTN Query(LONG (&statuses)[2]) {
        const std::string files[] = {InWc("a.txt"), InWc("d.txt")};
        const char* names[] = {files[0].c_str(), files[1].c_str()};
        return SccQueryInfo(Context(), 2, names, statuses);
    }
};

TEST_F(ClientFaultTest, TheCallAfterAFaultRunsOnANewClientWithTheSameLogin) {
    WriteFile(InWc("a.txt"), "a changed\n");
    CommitFromOther("d.txt", "d changed\n");
    Set(infra::settings::kServerStatus, "1");
    LONG statuses[2] = {};
    ASSERT_EQ(Query(statuses), SCC_OK);
    ASSERT_EQ(statuses[1], kControlled | SCC_STATUS_OUTOFDATE);
    const size_t logins = LoginsAsked();
    EndBurst();

    faultInNextStatus = true;
    statuses[0] = statuses[1] = -1;
    Host().AnswerBox("Unexpected exception", ui::IDOK);
    EXPECT_EQ(Query(statuses), SCC_E_NONSPECIFICERROR);
    EXPECT_FALSE(faultInNextStatus);
    EndBurst();

    ASSERT_EQ(Query(statuses), SCC_OK);
    EXPECT_EQ(callsOnFaultedClient, 0);
    // The repository's data came through the new client without asking the
    // user again: it uses the project's login.
    EXPECT_EQ(statuses[0], kModified);
    EXPECT_EQ(statuses[1], kControlled | SCC_STATUS_OUTOFDATE);
    EXPECT_EQ(LoginsAsked(), logins);
}

}  // namespace
}  // namespace harbrook::exports::testing
