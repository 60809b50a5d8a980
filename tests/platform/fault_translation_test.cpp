#include "platform/fault_translation.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern "C" void ProbeNullWrite(int* counter);
extern "C" int ProbeDivide(int* counter, int divisor);

namespace harbrook::platform {
namespace {

std::string ProbeLibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ProbeNullWrite), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    return std::filesystem::canonical(info.dli_fname).string();
}

struct Symbol {
    std::string name;
    uintptr_t moduleBase = 0;
};

Symbol SymbolAt(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0) {
        return {};
    }
    return {info.dli_sname != nullptr ? info.dli_sname : "",
            reinterpret_cast<uintptr_t>(info.dli_fbase)};
}

TEST(FaultTranslation, AccessViolationUnwindsThroughTheProbeAndNamesItsModule) {
    const std::string probeLibrary = ProbeLibraryPath();
    ASSERT_FALSE(probeLibrary.empty());
    FaultTranslationScope scope;
    int destroyed = 0;
    // Three rounds: a signal left blocked after the first throw would make the
    // second fault kill the process.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        bool caught = false;
        try {
            ProbeNullWrite(&destroyed);
        } catch (const Win32Exception& e) {
            caught = true;
            EXPECT_EQ(e.Code(), 0xC0000005u);
            EXPECT_NE(std::string(e.what()).find("0xC0000005"), std::string::npos) << e.what();
            EXPECT_EQ(e.AccessAddress(), nullptr);
            EXPECT_EQ(e.ModulePath(), probeLibrary);
            // The faulting instruction, not the null it wrote to.
            const Symbol symbol = SymbolAt(e.Address());
            EXPECT_EQ(symbol.name, "ProbeNullWrite");
            EXPECT_EQ(e.ModuleOffset(),
                      reinterpret_cast<uintptr_t>(e.Address()) - symbol.moduleBase);
            EXPECT_GT(e.ModuleOffset(), 0u);
        }
        EXPECT_TRUE(caught);
        EXPECT_EQ(destroyed, round);
    }
}

TEST(FaultTranslation, IntegerDivisionByZeroHasItsOwnCode) {
    FaultTranslationScope scope;
    int destroyed = 0;
    try {
        ProbeDivide(&destroyed, 0);
        ADD_FAILURE() << "the division did not fault";
    } catch (const Win32Exception& e) {
        EXPECT_EQ(e.Code(), 0xC0000094u);
        EXPECT_EQ(e.AccessAddress(), nullptr);
        EXPECT_EQ(SymbolAt(e.Address()).name, "ProbeDivide");
        EXPECT_EQ(e.ModulePath(), ProbeLibraryPath());
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(FaultTranslation, ScopeOnAWorkerThreadTranslatesThere) {
    int destroyed = 0;
    uint32_t code = 0;
    std::thread worker([&] {
        FaultTranslationScope scope;
        try {
            ProbeNullWrite(&destroyed);
        } catch (const Win32Exception& e) {
            code = e.Code();
        }
    });
    worker.join();
    EXPECT_EQ(code, 0xC0000005u);
    EXPECT_EQ(destroyed, 1);
}

TEST(FaultTranslation, SignalsMapToTheirExceptionCodes) {
    struct Case {
        int signo;
        int siCode;
        uint32_t code;
    };
    const Case cases[] = {
        {SIGSEGV, SEGV_MAPERR, 0xC0000005u}, {SIGSEGV, SEGV_ACCERR, 0xC0000005u},
        {SIGBUS, BUS_ADRALN, 0x80000002u},   {SIGBUS, BUS_ADRERR, 0xC0000006u},
        {SIGBUS, BUS_OBJERR, 0xC0000006u},   {SIGFPE, FPE_INTDIV, 0xC0000094u},
        {SIGFPE, FPE_INTOVF, 0xC0000095u},   {SIGFPE, FPE_FLTDIV, 0xC000008Eu},
        {SIGFPE, FPE_FLTOVF, 0xC0000091u},   {SIGFPE, FPE_FLTUND, 0xC0000093u},
        {SIGFPE, FPE_FLTRES, 0xC000008Fu},   {SIGFPE, FPE_FLTINV, 0xC0000090u},
        {SIGFPE, FPE_FLTSUB, 0xC000008Cu},   {SIGFPE, 0x7F, 0xC0000090u},
        {SIGILL, ILL_PRVOPC, 0xC0000096u},   {SIGILL, ILL_PRVREG, 0xC0000096u},
        {SIGILL, ILL_ILLOPC, 0xC000001Du},   {SIGILL, ILL_ILLOPN, 0xC000001Du},
        {SIGILL, ILL_BADSTK, 0xC000001Du},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExceptionCodeForSignal(c.signo, c.siCode), c.code)
            << "signal " << c.signo << ", si_code " << c.siCode;
    }
}

// The death tests accept any death: under AddressSanitizer the sanitizer's
// own handler, reached through ours, reports and exits instead of the signal
// killing the process. What they rule out is a translated fault: it is either
// caught and the statement returns, or it ends in std::terminate (a throw
// through a noexcept C function), which exits with a code of its own here.
constexpr int kTerminated = 77;

void ExitOnTerminate() {
    _exit(kTerminated);
}

bool DiedUntranslated(int status) {
    return !(WIFEXITED(status) && WEXITSTATUS(status) == kTerminated);
}

void FaultAndSwallowTranslation() {
    int destroyed = 0;
    try {
        ProbeNullWrite(&destroyed);
    } catch (const Win32Exception&) {
    }
}

// Each frame holds a buffer so that the stack runs out after a bounded number
// of calls; the flag, never set, keeps the compiler from seeing the recursion
// as endless.
volatile bool g_stopRecursing = false;

int Recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (g_stopRecursing) {
        return 0;
    }
    return Recurse(depth + 1) + frame[0];
}

// Puts an alternate signal stack on the calling thread and gives the one it
// had (a sanitizer's) back afterwards.
class AlternateStack {
  public:
    AlternateStack() : memory_(256 * 1024) {
        stack_t ours{};
        ours.ss_sp = memory_.data();
        ours.ss_size = memory_.size();
        installed_ = sigaltstack(&ours, &previous_) == 0;
    }
    ~AlternateStack() {
        if (installed_) {
            sigaltstack(&previous_, nullptr);
        }
    }
    AlternateStack(const AlternateStack&) = delete;
    AlternateStack& operator=(const AlternateStack&) = delete;
    bool Installed() const { return installed_; }

  private:
    std::vector<char> memory_;
    stack_t previous_{};
    bool installed_ = false;
};

TEST(FaultTranslationDeathTest, NestedScopesTranslateUntilTheOutermostEnds) {
    int destroyed = 0;
    {
        FaultTranslationScope outer;
        { FaultTranslationScope inner; }
        EXPECT_THROW(ProbeNullWrite(&destroyed), Win32Exception);
    }
    EXPECT_EQ(destroyed, 1);
    // The handlers are installed now, but no scope is open.
    EXPECT_DEATH(FaultAndSwallowTranslation(), "");
}

TEST(FaultTranslationDeathTest, FaultOnAThreadWithoutAScopeStillKills) {
    EXPECT_DEATH(
        {
            FaultTranslationScope scope;
            std::thread(FaultAndSwallowTranslation).join();
        },
        "");
}

TEST(FaultTranslationDeathTest, SignalSentByTheProcessIsNotTranslated) {
    EXPECT_EXIT(
        {
            std::set_terminate(&ExitOnTerminate);
            FaultTranslationScope scope;
            raise(SIGBUS);
        },
        DiedUntranslated, "");
}

TEST(FaultTranslationDeathTest, StackOverflowIsHandedOnEvenInsideAScope) {
    EXPECT_EXIT(
        {
            std::set_terminate(&ExitOnTerminate);
            std::thread([] {
                // Without an alternate stack no handler could run at all.
                AlternateStack altStack;
                if (!altStack.Installed()) {
                    return;
                }
                FaultTranslationScope scope;
                try {
                    Recurse(0);
                } catch (const Win32Exception&) {
                }
            }).join();
        },
        DiedUntranslated, "");
}

void ExitFromThePreviousHandler(int) {
    _exit(42);
}

TEST(FaultTranslationDeathTest, FaultOutsideAScopeReachesThePreviousHandler) {
    // A fresh process, so that the handler below is there before ours.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct sigaction previous {};
            previous.sa_handler = &ExitFromThePreviousHandler;
            sigemptyset(&previous.sa_mask);
            sigaction(SIGSEGV, &previous, nullptr);
            { FaultTranslationScope scope; }
            int destroyed = 0;
            ProbeNullWrite(&destroyed);
        },
        testing::ExitedWithCode(42), "");
}

}  // namespace
}  // namespace harbrook::platform
