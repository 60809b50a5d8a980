/*
 * Holds the process-wide administrative folder name and a flag recording whether Subversion has
 * started, both behind one mutex in a single static object. Setting the name compares it with the
 * name in force and against the flag before it reaches the Subversion library.
 */
#include "process_state.h"

#include <svn_pools.h>
#include <svn_wc.h>

#include <mutex>

#include "apr_runtime.h"
#include "platform/com_error.h"
#include "svn_failure.h"

namespace harbrook::component {

namespace {

struct AdminFolderState {
    std::mutex mutex;
    std::string name = ".svn";
    bool started = false;
};

AdminFolderState& State() {
    // A function-local static is built on first use, and C++ makes that initialisation
    // thread-safe.
    static AdminFolderState state;
    return state;
}

}  // namespace

void MarkSubversionStarted() {
    auto& state = State();
    std::lock_guard guard(state.mutex);
    state.started = true;
}

void SetAdminFolderName(const std::string& name) {
    auto& state = State();
    std::lock_guard guard(state.mutex);
    // The name already in force returns early, before the started check, so setting it again
    // always succeeds.
    if (name == state.name) return;
    if (state.started) {
        throw platform::ComError(platform::E_UNEXPECTED,
                                 "The administrative folder name can only change before the "
                                 "first Subversion call of the process (it is \"" +
                                     state.name + "\")");
    }
    Pool pool;
    // state.name changes only after Check returns, so a rejected name leaves the stored name as it
    // was.
    Check(svn_wc_set_adm_dir(name.c_str(), pool));
    state.name = name;
}

std::string AdminFolderName() {
    auto& state = State();
    std::lock_guard guard(state.mutex);
    return state.name;
}

}  // namespace harbrook::component
