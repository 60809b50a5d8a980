// Every export that takes the context: a null context fails at once without
// touching anything, and every call leaves the thread's COM initialisation
// as it found it, whatever the call's outcome.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "infra/test_mode.h"

namespace harbrook::exports::testing {
namespace {

// Each entry pairs an export with its name, which is streamed into failure messages to say which
// export broke.
struct ExportCall {
    const char* name;
    std::function<SCCRTN(LPVOID context)> call;
};

// The argument buffers are static, so capture-less lambdas can use them and they outlive this
// function's return. They start zero-filled and are shared by every entry, so one call's writes
// can reach later calls.
std::vector<ExportCall> EveryContextExport() {
    static const char* files[] = {"/work/a.c", "/work/b.c"};
    static LONG statuses[2];
    static LONG options[2];
    static char user[SCC_USER_LEN + 1];
    static char project[SCC_PRJPATH_LEN + 1];
    static char local[260];
    static char aux[SCC_AUXPATH_LEN];
    static char event[260];
    static LONG number;
    static BOOL flag;
    static BOOL flags[2];
    static LPCMDOPTS commandOptions;
    // Only lambdas that capture `w` use it; the capture-less SccOpenProject lambda calls
    // IdeWindow() itself.
    const HWND w = IdeWindow();
    return {
        {"SccUninitialize", [](LPVOID c) { return SccUninitialize(c); }},
        {"SccGetExtendedCapabilities",
         [](LPVOID c) { return SccGetExtendedCapabilities(c, 1, &flag); }},
        {"SccSetOption", [](LPVOID c) { return SccSetOption(c, 3, 1); }},
        {"SccIsMultiCheckoutEnabled", [](LPVOID c) { return SccIsMultiCheckoutEnabled(c, &flag); }},
        {"SccWillCreateSccFile", [](LPVOID c) { return SccWillCreateSccFile(c, 2, files, flags); }},
        {"SccOpenProject",
         [](LPVOID c) {
             // Project and aux are rewritten on every call, because earlier entries may have
             // written into them. The ".invalid" host can never resolve, and the local folder does
             // not exist.
             std::strcpy(project, "module");
             std::strcpy(aux, "svn://repository.invalid/root|user:ann|rev:HEAD");
             return SccOpenProject(c, IdeWindow(), user, project, "/nonexistent/project", aux, "",
                                   nullptr, 0);
         }},
        {"SccCloseProject", [](LPVOID c) { return SccCloseProject(c); }},
        {"SccGetProjPath",
         [w](LPVOID c) { return SccGetProjPath(c, w, user, project, local, aux, 0, &flag); }},
        {"SccCreateSubProject",
         [w](LPVOID c) {
             // aux is emptied first, so this call does not see whatever an earlier entry left in
             // it.
             aux[0] = '\0';
             return SccCreateSubProject(c, w, user, "trunk", "lib", aux, project);
         }},
        {"SccGetParentProjectPath",
         [w](LPVOID c) { return SccGetParentProjectPath(c, w, user, "a/b", aux, project); }},
        {"SccGet", [w](LPVOID c) { return SccGet(c, w, 2, files, 0, nullptr); }},
        {"SccCheckout", [w](LPVOID c) { return SccCheckout(c, w, 2, files, "", 0, nullptr); }},
        {"SccCheckin", [w](LPVOID c) { return SccCheckin(c, w, 2, files, "", 0, nullptr); }},
        {"SccUncheckout", [w](LPVOID c) { return SccUncheckout(c, w, 2, files, 0, nullptr); }},
        {"SccAdd", [w](LPVOID c) { return SccAdd(c, w, 2, files, "", options, nullptr); }},
        {"SccRemove", [w](LPVOID c) { return SccRemove(c, w, 2, files, "", 0, nullptr); }},
        {"SccRename", [w](LPVOID c) { return SccRename(c, w, files[0], files[1]); }},
        {"SccRemoveDir", [w](LPVOID c) { return SccRemoveDir(c, w, 2, files, "", 0, nullptr); }},
        {"SccDiff", [w](LPVOID c) { return SccDiff(c, w, files[0], 0, nullptr); }},
        {"SccHistory", [w](LPVOID c) { return SccHistory(c, w, 2, files, 0, nullptr); }},
        {"SccProperties", [w](LPVOID c) { return SccProperties(c, w, files[0]); }},
        {"SccRunScc", [w](LPVOID c) { return SccRunScc(c, w, 2, files); }},
        {"SccGetCommandOptions",
         [w](LPVOID c) { return SccGetCommandOptions(c, w, SCC_COMMAND_GET, &commandOptions); }},
        {"SccEnumChangedFiles",
         [w](LPVOID c) { return SccEnumChangedFiles(c, w, 2, files, statuses); }},
        {"HbRunVerb",
         [w](LPVOID c) { return HbRunVerb(c, w, "props", 1, files, nullptr, nullptr); }},
        {"SccPopulateList",
         [](LPVOID c) {
             // The list callback and its data are passed as null.
             return SccPopulateList(c, SCC_COMMAND_GET, 2, files, nullptr, nullptr, statuses, 0);
         }},
        {"SccQueryInfo", [](LPVOID c) { return SccQueryInfo(c, 2, files, statuses); }},
        {"SccGetEvents", [](LPVOID c) { return SccGetEvents(c, event, &number, &number); }},
        {"SccBackgroundGet", [](LPVOID c) { return SccBackgroundGet(c, 2, files, 0, 1); }},
        {"SccDirQueryInfo", [](LPVOID c) { return SccDirQueryInfo(c, 2, files, statuses); }},
        {"SccPopulateDirList",
         [](LPVOID c) { return SccPopulateDirList(c, 2, files, nullptr, nullptr, 0); }},
        {"SccQueryChanges",
         [](LPVOID c) { return SccQueryChanges(c, 2, files, nullptr, nullptr); }},
        {"SccQueryInfoEx",
         [](LPVOID c) { return SccQueryInfoEx(c, 2, files, statuses, nullptr, nullptr); }},
    };
}

using ExportTableTest = ExportsTest;

// Every export, SccUninitialize included, must return SCC_E_NONSPECIFICERROR for a null context
// with the COM count back at zero. An empty transcript shows that no box or dialog was raised.
TEST_F(ExportTableTest, NullContextFailsAtOnceAndBalancesCom) {
    for (const ExportCall& entry : EveryContextExport()) {
        EXPECT_EQ(entry.call(nullptr), SCC_E_NONSPECIFICERROR) << entry.name;
        EXPECT_EQ(platform::ComInitCount(), 0) << entry.name;
    }
    EXPECT_TRUE(Host().Transcript().empty());
}

TEST_F(ExportTableTest, EveryCallBalancesComWhateverItsOutcome) {
    // No boxes: the outcomes differ, the balance must not.
    infra::SetTestMode();
    for (const ExportCall& entry : EveryContextExport()) {
        // SccUninitialize is skipped, since uninitialising would end the context that the
        // following entries use.
        if (std::string(entry.name) == "SccUninitialize") {
            continue;
        }
        // The result is ignored on purpose: only the COM balance after each call is checked.
        entry.call(Context());
        EXPECT_EQ(platform::ComInitCount(), 0) << entry.name;
    }
}

}  // namespace
}  // namespace harbrook::exports::testing
