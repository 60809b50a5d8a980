/*
 * Checks the loaded-module queries: the absolute path and folder of the binary holding the
 * platform code, which module and load base an address belongs to, pinning a shared library so
 * dlclose cannot unload it, and the version block compiled into the build. Results are compared
 * with what dladdr, /proc/self/exe and build-configured macros report. The pinned module and
 * libfault_probe.so are separate shared objects; PINNED_MODULE_PATH and the EXPECTED_ macros come
 * from the build.
 */
#include "platform/module_info.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// Defined in libfault_probe.so; only its address is taken, so it is never called here.
extern "C" void ProbeNullWrite(int* counter);

namespace harbrook::platform {
namespace {

namespace fs = std::filesystem;

// An empty function whose address lies in the test executable itself.
void FunctionInTheTestBinary() {}

// The loader reports the main program by the argv[0] it was started with,
// which is relative to a working directory the process may since have left.
class WorkingDirectory {
  public:
    // The previous directory is saved before the change so the destructor can return there even
    // when an assertion ends the test early.
    explicit WorkingDirectory(const fs::path& to) : previous_(fs::current_path()) {
        fs::current_path(to);
    }
    ~WorkingDirectory() { fs::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    fs::path previous_;
};

TEST(ModuleInfo, OwnModuleIsTheBinaryThePlatformCodeIsLinkedInto) {
    // Held for the whole test so every query below runs from /.
    WorkingDirectory elsewhere("/");
    const fs::path own = OwnModulePath();
    EXPECT_TRUE(own.is_absolute()) << own;
    EXPECT_EQ(own.filename(), "platform_tests");
    // canonical resolves symbolic links so both sides compare as real paths.
    EXPECT_EQ(OwnModuleFolder(), fs::canonical(TEST_BINARY_DIR).string());
    // Equality with the canonical /proc/self/exe shows the result has links resolved as well.
    EXPECT_EQ(own, fs::canonical("/proc/self/exe"));
}

TEST(ModuleInfo, AddressNamesTheModuleHoldingItAndItsLoadAddress) {
    const void* probe = reinterpret_cast<const void*>(&ProbeNullWrite);
    Dl_info info{};
    // dladdr gives the reference answer that ModuleOfAddress is checked against.
    ASSERT_NE(dladdr(probe, &info), 0);

    const auto library = ModuleOfAddress(probe);
    ASSERT_TRUE(library.has_value());
    EXPECT_EQ(fs::path(library->path).filename(), "libfault_probe.so");
    // The reported path is canonical, while dli_fname may be the name the loader was given.
    EXPECT_EQ(library->path, fs::canonical(info.dli_fname).string());
    EXPECT_EQ(library->base, reinterpret_cast<uintptr_t>(info.dli_fbase));

    // The loader has no file name of its own for the main program.
    const auto program = ModuleOfAddress(reinterpret_cast<const void*>(&FunctionInTheTestBinary));
    ASSERT_TRUE(program.has_value());
    EXPECT_EQ(program->path, OwnModulePath());
    // Different bases show each address was attributed to its own mapped image.
    EXPECT_NE(program->base, library->base);
}

TEST(ModuleInfo, AddressOutsideEveryModuleHasNone) {
    // Null, a stack variable and a 1 MiB heap block lie in no loaded image.
    EXPECT_FALSE(ModuleOfAddress(nullptr).has_value());
    int onTheStack = 0;
    EXPECT_FALSE(ModuleOfAddress(&onTheStack).has_value());
    const auto onTheHeap = std::make_unique<char[]>(1 << 20);
    EXPECT_FALSE(ModuleOfAddress(onTheHeap.get()).has_value());
}

TEST(ModuleInfo, AKeptModuleStaysAfterItsLastClose) {
    // Unkept first: once kept, the library cannot go any more.
    for (const bool kept : {false, true}) {
        // RTLD_LOCAL keeps the symbols out of the global scope; this handle is the only reference
        // the test holds.
        void* handle = dlopen(PINNED_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        if (kept) {
            // Any address inside the library names it; the exported function's address is used.
            EXPECT_TRUE(KeepModuleLoaded(dlsym(handle, "PinnedModuleAnswer")));
        }
        dlclose(handle);
        // RTLD_NOLOAD returns a handle only if the library is still loaded, so non-null means the
        // dlclose above did not unload it.
        void* again = dlopen(PINNED_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(again != nullptr, kept) << "kept: " << kept;
        if (again != nullptr) {
            // The NOLOAD open took a reference of its own, which must be dropped.
            dlclose(again);
        }
    }
    // The main program can be kept too, while an address in no module cannot.
    EXPECT_TRUE(KeepModuleLoaded(reinterpret_cast<const void*>(&FunctionInTheTestBinary)));
    int onTheStack = 0;
    EXPECT_FALSE(KeepModuleLoaded(&onTheStack));
}

TEST(ModuleInfo, CompiledVersionIsTheOneTheBuildWasConfiguredWith) {
    const VersionBlock version = CompiledVersion();
    // Joins the fields as major.minor.patch.build to compare with the configured string.
    const std::string text = std::to_string(version.major) + "." + std::to_string(version.minor) +
                             "." + std::to_string(version.patch) + "." +
                             std::to_string(version.build);
    EXPECT_EQ(text, EXPECTED_VERSION);
    // The flag macros are numbers, so != 0 turns each into a bool to compare.
    EXPECT_EQ(version.prerelease, EXPECTED_PRERELEASE != 0);
    EXPECT_EQ(version.specialBuild, EXPECTED_SPECIAL_BUILD != 0);
    EXPECT_EQ(version.privateBuild, EXPECTED_PRIVATE_BUILD != 0);
}

}  // namespace
}  // namespace harbrook::platform
