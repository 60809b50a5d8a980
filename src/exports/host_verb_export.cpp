// HbRunVerb: what a text host asks of the provider beyond the IDE's
// interface. It runs in the same frame as the IDE's commands (log trail,
// window, operation bracket, faults caught), but a failure is told to the
// caller's error stream instead of a message box, since such a host prints
// it where its user reads it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exports/host_verbs.h"
#include "exports/ide_arguments.h"
#include "exports/log_flush_on_return.h"
#include "exports/operation_failure.h"
#include "exports/operation_frame.h"
#include "harbrook/scc.h"
#include "provider/last_error.h"
#include "provider/scc_provider.h"

namespace {

using namespace harbrook;

struct Verb {
    std::string_view name;
    std::size_t fewestOperands;
    std::size_t mostOperands;
    SCCRTN (*run)(const exports::VerbCall& call);
};

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// clang-format off
constexpr Verb kVerbs[] = {
    {"log",      1, 2, exports::RunLogVerb},
    {"blame",    1, 1, exports::RunBlameVerb},
    {"cat",      2, 2, exports::RunCatVerb},
    {"props",    1, 1, exports::RunPropsVerb},
    {"propset",  4, 4, exports::RunPropSetVerb},
    {"propdel",  3, 3, exports::RunPropDelVerb},
    {"propedit", 1, 2, exports::RunPropEditVerb},
    {"browse",   1, 2, exports::RunBrowseVerb},
    {"pickrev",  1, 1, exports::RunPickRevisionVerb},
    {"graph",    1, 1, exports::RunGraphVerb},
    {"binding",  1, 1, exports::RunBindingVerb},
    {"tags",     0, 0, exports::RunTagsVerb},
    {"tag",      1, 3, exports::RunTagVerb},
    {"branch",   1, 3, exports::RunBranchVerb},
    {"switch",   4, kNoLimit, exports::RunSwitchVerb},
    {"merge",    8, kNoLimit, exports::RunMergeVerb},
};
// clang-format on

const Verb* FindVerb(std::string_view name) {
    for (const Verb& verb : kVerbs) {
        if (verb.name == name) {
            return &verb;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" SCCRTN HbRunVerb(LPVOID pContext, HWND hWnd, LPCSTR lpVerb, LONG nArgs, LPCSTR* lpArgs,
                            HBVERBWRITEPROC pfnWrite, LPVOID pvCallerData) {
    const harbrook::exports::LogFlushOnReturn flushLogOnReturn;
    const exports::VerbOutput output(pfnWrite, pvCallerData);
    return exports::OperationFrame(
        exports::traits::kRunVerb, pContext, hWnd, [&](provider::CSccProvider& provider) -> SCCRTN {
            try {
                const Verb* verb = FindVerb(exports::RequiredText(lpVerb));
                if (verb == nullptr) {
                    return SCC_E_OPNOTSUPPORTED;
                }
                const std::vector<std::string> operands = exports::NameList(nArgs, lpArgs);
                if (operands.size() < verb->fewestOperands ||
                    operands.size() > verb->mostOperands) {
                    exports::FailInvalidArguments();
                }
                ui::Hwnd window = 0;
                provider.GetParentWindow(window);
                return verb->run({provider, operands, output, window});
            } catch (const exports::OperationFailure&) {
                output.Err(provider::LastErrorText() + "\n");
                throw;
            }
        });
}
