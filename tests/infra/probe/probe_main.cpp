// A second process for the tests:
//   infra_probe [--as-nobody] set NAME VALUE   SetSetting; exit 0 when it succeeded
//   infra_probe [--as-nobody] log LIB MESSAGE  loads LIB (the probe library), logs MESSAGE
//   infra_probe [--as-nobody] tr LIB TEXT      loads LIB, prints Tr(TEXT)
//   infra_probe crash LIB segv|abort|scope-segv
//                                              loads LIB, logs kCrashLines lines
//                                              ("crash line N"), then stores
//                                              through null or aborts;
//                                              scope-segv has a fault translated
//                                              first, so that the platform's
//                                              handler is there before the log's
//   infra_probe translate LIB log-first|scope-first
//                                              a fault in a translation scope
//                                              between two lines, with the log's
//                                              or the platform's handler first;
//                                              exit 0 when it came back as the
//                                              exception
//   infra_probe fork LIB COUNT                 loads LIB, logs COUNT lines, forks;
//                                              the child logs COUNT lines and
//                                              leaves with _exit after 300 ms
//                                              (no flush at exit), the parent
//                                              waits for it, logs once more
// --as-nobody drops root to an unprivileged user first, so that file
// permissions apply to it (root writes into read-only folders).
#include <dlfcn.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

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

constexpr int kCrashLines = 100;

// A store through a null pointer outside any fault translation scope, as a
// bug anywhere in the host would do it. Left to the hardware: the
// undefined-behaviour check would report it first.
__attribute__((noinline, no_sanitize("undefined"))) void StoreThroughNull() {
    volatile int* volatile target = nullptr;
    *target = 1;
}

int Crash(const char* library, void (*log)(const char*), const std::string& how) {
    if (how == "scope-segv") {
        auto* translated = LoadFunction<int()>(library, "HbProbeTranslatedFault");
        if (translated == nullptr || translated() != 1) {
            return 1;
        }
    }
    for (int i = 0; i < kCrashLines; ++i) {
        log(("crash line " + std::to_string(i)).c_str());
    }
    if (how == "segv" || how == "scope-segv") {
        StoreThroughNull();
    } else if (how == "abort") {
        std::abort();
    }
    return kUsage;
}

int TranslateBetweenLines(const char* library, void (*log)(const char*), const std::string& order) {
    auto* translated = LoadFunction<int()>(library, "HbProbeTranslatedFault");
    if (translated == nullptr) {
        return kCannotLoad;
    }
    if (order == "scope-first" && translated() != 1) {
        return 1;
    }
    log("before the fault");
    if (translated() != 1) {
        return 1;
    }
    log("after the fault");
    return 0;
}

int ForkAndLog(void (*log)(const char*), int count) {
    for (int i = 0; i < count; ++i) {
        log(("parent line " + std::to_string(i)).c_str());
    }
    const pid_t child = fork();
    if (child < 0) {
        return 1;
    }
    if (child == 0) {
        for (int i = 0; i < count; ++i) {
            log(("child line " + std::to_string(i)).c_str());
        }
        // The child's own writer must have written them by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return 1;
    }
    log("parent after the child");
    return 0;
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
    if (command == "crash" || command == "fork" || command == "translate") {
        auto* log = LoadFunction<void(const char*)>(first, "HbProbeWriteDebugLog");
        if (log == nullptr) {
            return kCannotLoad;
        }
        if (command == "crash") {
            return Crash(first, log, second);
        }
        if (command == "translate") {
            return TranslateBetweenLines(first, log, second);
        }
        return ForkAndLog(log, std::atoi(second));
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
