#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The IDE's view of the library: load it by path, find the exports by name.
TEST(LibraryLoad, LoadsAndAnswersItsInterfaceVersion) {
    void* library = dlopen(HARBROOK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using GetVersionFn = int32_t (*)();
    auto getVersion = reinterpret_cast<GetVersionFn>(dlsym(library, "SccGetVersion"));
    ASSERT_NE(getVersion, nullptr);
    EXPECT_EQ(getVersion(), 0x00010003);
    // Internal symbols stay hidden: only the interface is exported.
    EXPECT_EQ(dlsym(library, "_ZN8harbrook8platform9TickCountEv"), nullptr);
    EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
