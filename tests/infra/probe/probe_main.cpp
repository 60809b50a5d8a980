// A second process for the tests:
//   infra_probe [--as-nobody] set NAME VALUE   SetSetting; exit 0 when it succeeded
//   infra_probe [--as-nobody] log LIB MESSAGE  loads LIB (the probe library), logs MESSAGE
//   infra_probe [--as-nobody] tr LIB TEXT      loads LIB, prints Tr(TEXT)
// --as-nobody drops root to an unprivileged user first, so that file
// permissions apply to it (root writes into read-only folders).
#include <dlfcn.h>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "infra/settings.h"

namespace {

constexpr int kUsage = 2;
constexpr int kCannotDrop = 3;
constexpr int kCannotLoad = 4;
constexpr uid_t kNobody = 65534;

bool DropToNobody() {
    if (geteuid() != 0) {
        return true;  // permissions already apply
    }
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
        return false;
    }
    // A process that changed its user is not dumpable, and the leak checker
    // of sanitizer builds cannot inspect it then.
    prctl(PR_SET_DUMPABLE, 1);
    return geteuid() == kNobody && getuid() == kNobody;
}

template <typename Function>
Function* LoadFunction(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", library, dlerror());
        return nullptr;
    }
    // Stays loaded until the process ends, like a provider in its host.
    return reinterpret_cast<Function*>(dlsym(handle, name));
}

}  // namespace

int main(int argc, char** argv) {
    int next = 1;
    if (next < argc && std::strcmp(argv[next], "--as-nobody") == 0) {
        if (!DropToNobody()) {
            std::perror("cannot drop privileges");
            return kCannotDrop;
        }
        ++next;
    }
    if (argc - next != 3) {
        return kUsage;
    }
    const std::string command = argv[next];
    const char* first = argv[next + 1];
    const char* second = argv[next + 2];
    if (command == "set") {
        return harbrook::infra::SetSetting(first, second) ? 0 : 1;
    }
    if (command == "log") {
        auto* log = LoadFunction<void(const char*)>(first, "HbProbeWriteDebugLog");
        if (log == nullptr) {
            return kCannotLoad;
        }
        log(second);
        std::puts("returned");
        return 0;
    }
    if (command == "tr") {
        auto* tr = LoadFunction<const char*(const char*)>(first, "HbProbeTr");
        if (tr == nullptr) {
            return kCannotLoad;
        }
        std::fputs(tr(second), stdout);
        return 0;
    }
    return kUsage;
}
