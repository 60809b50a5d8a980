/*
 * Checks the platform's COM layer. It covers GUID parsing and formatting, the fallback texts for
 * result codes, and a per-thread initialisation count that stops at zero. The factory tests load a
 * test component library and create reference-counted objects in it. They check that the last
 * release destroys an object, that ComError crosses the library boundary, that each failure case
 * gives its result code and a null object, and where the component library is looked for.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <thread>

#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "platform/com_init.h"
#include "platform/files.h"
#include "platform/guid.h"
#include "platform/module_info.h"
#include "test_component/greeter.h"

namespace harbrook::platform {
namespace {

TEST(Guid, ParsesTheWrittenFormsAndRejectsTheRest) {
    constexpr Guid client = GuidLiteral("{0F1CAF29-DAC1-4F03-A72C-AF859C5CEB19}");
    // The fields follow the written groups; data4 holds the last two groups byte by byte, so
    // data4[0] is the first byte of the fourth group and data4[7] the last.
    EXPECT_EQ(client.data1, 0x0F1CAF29u);
    EXPECT_EQ(client.data2, 0xDAC1u);
    EXPECT_EQ(client.data3, 0x4F03u);
    EXPECT_EQ(client.data4[0], 0xA7u);
    EXPECT_EQ(client.data4[7], 0x19u);
    EXPECT_EQ(client.ToString(), "{0F1CAF29-DAC1-4F03-A72C-AF859C5CEB19}");
    // Parse also accepts lower-case digits without braces.
    EXPECT_EQ(Guid::Parse("0f1caf29-dac1-4f03-a72c-af859c5ceb19"), client);

    // Rejected: empty text, one digit short, no closing brace, a wrong separator, and a non-hex
    // digit.
    for (const char* bad :
         {"", "{0F1CAF29-DAC1-4F03-A72C-AF859C5CEB1}", "{0F1CAF29-DAC1-4F03-A72C-AF859C5CEB19",
          "{0F1CAF29XDAC1-4F03-A72C-AF859C5CEB19}", "{0F1CAF29-DAC1-4F03-A72C-AF859C5CEBZ9}"}) {
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
    }
}

TEST(ResultCodeText, FallsBackAsTheCallersExpect) {
    struct Case {
        uint32_t code;
        std::string text;
    };
    const Case cases[] = {
        {0x80004003u, "Invalid pointer"},
        {0x8007000Eu, "Not enough memory resources are available to complete this operation."},
        {0x80040154u, "Class not registered"},
        {0x80040200u, "Unknown error 0x80040200"},  // just below the dispatch range
        {0x80040201u, "IDispatch error #1"},
        {0x8004FFFFu, "IDispatch error #65023"},
        {0x80050000u, "Unknown error 0x80050000"},
        {0x8002710Du, "Unknown error 0x8002710D"},  // a Subversion error without description
        {2u, "No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResultCodeText(MakeHResult(c.code)), c.text) << std::hex << c.code;
    }
    // The system has no text for a dispatch-range code, so ResultCodeText must build its
    // "IDispatch error" text itself.
    EXPECT_EQ(SystemMessageText(0x80040201u), "");
    EXPECT_EQ(ComError(E_POINTER).Text(), "Invalid pointer");
    // ComError uses the text it was given in place of the code's text.
    EXPECT_EQ(ComError(E_POINTER, "path list is null").Text(), "path list is null");
}

TEST(ComInit, CountsPerThreadAndNeverGoesNegative) {
    EXPECT_EQ(ComInitCount(), 0);
    EXPECT_EQ(ComInitialize(), S_OK);
    // A second initialisation on the same thread returns S_FALSE; both calls count.
    EXPECT_EQ(ComInitialize(), S_FALSE);
    int otherCount = -1;
    // The count is kept per thread, so a new thread sees 0.
    std::thread([&] { otherCount = ComInitCount(); }).join();
    EXPECT_EQ(otherCount, 0);
    ComUninitialize();
    ComUninitialize();
    // Three releases after two initialisations leave the count at 0, not -1.
    ComUninitialize();
    EXPECT_EQ(ComInitCount(), 0);
    {
        // The scope initialises on entry and releases on exit.
        ComInitScope scope;
        EXPECT_EQ(ComInitCount(), 1);
    }
    EXPECT_EQ(ComInitCount(), 0);
}

int LiveGreetersInComponent() {
    // The factory loaded the library already; this finds the same instance.
    void* handle = dlopen(TEST_COMPONENT_PATH, RTLD_NOW | RTLD_NOLOAD);
    // Returns -1 when the library is not loaded or lacks the counter, so a count of 0 means it was
    // really read.
    if (handle == nullptr) return -1;
    auto live = reinterpret_cast<LiveGreetersFn>(dlsym(handle, "LiveGreeters"));
    const int count = live ? live() : -1;
    // This drops only the reference that the no-load open added.
    dlclose(handle);
    return count;
}

TEST(ComponentFactory, CreatesObjectsWhoseLastReleaseDestroysThem) {
    {
        auto greeter = CreateComponent<IGreeter>(TEST_COMPONENT_PATH, kGreeterClass);
        ASSERT_TRUE(greeter);
        EXPECT_EQ(greeter->Greet("world"), "hello, world");
        EXPECT_EQ(LiveGreetersInComponent(), 1);

        // The second interface refers to the same object, so the live count stays 1.
        auto unknown = greeter.As<IUnknown>();
        EXPECT_TRUE(unknown);
        EXPECT_FALSE(greeter.As<IUnrelated>());
        EXPECT_EQ(LiveGreetersInComponent(), 1);
    }
    // Both smart pointers have gone out of scope, and that last release destroyed the object.
    EXPECT_EQ(LiveGreetersInComponent(), 0);
}

TEST(ComponentFactory, ComErrorsCrossTheLibraryBoundary) {
    auto greeter = CreateComponent<IGreeter>(TEST_COMPONENT_PATH, kGreeterClass);
    try {
        // Fail throws from inside the component, and the catch here sees the same code and text.
        greeter->Fail(MakeHResult(0x8002710Du), "path not found");
        FAIL() << "no exception";
    } catch (const ComError& error) {
        EXPECT_EQ(static_cast<uint32_t>(error.Code()), 0x8002710Du);
        EXPECT_EQ(error.Text(), "path not found");
    }
}

TEST(ComponentFactory, FailsCleanlyForMissingLibrariesClassesAndInterfaces) {
    struct Case {
        std::string library;
        Guid clsid;
        Guid iid;
        HResult expected;
    };
    // The cases are a missing file, a library that does not work, an unknown class (an interface
    // id used as the class id) and a refused interface.
    const Case cases[] = {
        {"/nonexistent/libnothing.so", kGreeterClass, IGreeter::kIid, CO_E_DLLNOTFOUND},
        {BROKEN_COMPONENT_PATH, kGreeterClass, IGreeter::kIid, CO_E_ERRORINDLL},
        {TEST_COMPONENT_PATH, IUnrelated::kIid, IGreeter::kIid, REGDB_E_CLASSNOTREG},
        {TEST_COMPONENT_PATH, kGreeterClass, IUnrelated::kIid, E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        // The pointer starts non-null to show that every failure writes nullptr to it.
        void* object = reinterpret_cast<void*>(0x1);
        std::string failure;
        EXPECT_EQ(CreateComponentObject(c.library, c.clsid, c.iid, &object, &failure), c.expected)
            << c.library;
        EXPECT_EQ(object, nullptr);
        EXPECT_FALSE(failure.empty());
    }
    EXPECT_EQ(LiveGreetersInComponent(), 0);  // the refused interface leaked no object
    // A null output pointer is refused with E_POINTER.
    EXPECT_EQ(CreateComponentObject(TEST_COMPONENT_PATH, kGreeterClass, IGreeter::kIid, nullptr),
              E_POINTER);
    // The template form throws ComError instead of returning an empty pointer.
    EXPECT_THROW(CreateComponent<IGreeter>("/nonexistent/libnothing.so", kGreeterClass), ComError);
}

TEST(ComponentFactory, FindsTheLibraryBesideTheModuleOrWhereTheEnvironmentPoints) {
    unsetenv(kComponentPathVariable);
    // With the variable unset, the library is looked for in this module's own folder.
    EXPECT_EQ(ComponentLibraryPath(), OwnModuleFolder() + "/libharbrook-svn.so");

    // A file path in the variable is used as it is.
    setenv(kComponentPathVariable, TEST_COMPONENT_PATH, 1);
    EXPECT_EQ(ComponentLibraryPath(), TEST_COMPONENT_PATH);
    // The form without a path creates the object from the library that ComponentLibraryPath names.
    auto greeter = CreateComponent<IGreeter>(kGreeterClass);
    EXPECT_EQ(greeter->Greet("ide"), "hello, ide");

    auto folder = TempFolder::Create("component");
    ASSERT_TRUE(folder);
    // A folder in the variable gets the library file name appended.
    setenv(kComponentPathVariable, folder->Path().c_str(), 1);
    EXPECT_EQ(ComponentLibraryPath(), folder->Path() + "/libharbrook-svn.so");
    // The variable is unset again so that later tests get the default path.
    unsetenv(kComponentPathVariable);
}

}  // namespace
}  // namespace harbrook::platform
