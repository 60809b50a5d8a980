// The library as an IDE sees it: a copy of it loaded by path from a folder
// of its own (where its debug log and catalogues live), its exports found by
// name, its boxes shown by a scripted host named in the environment.

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "platform/files.h"
#include "platform/test_files.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::StartsWith;
namespace fs = std::filesystem;
namespace files = harbrook::platform::testing;

class LoadedLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = harbrook::platform::TempFolder::Create("hbl");
        ASSERT_TRUE(folder_.has_value());
        const fs::path here = folder_->Path();
        fs::copy_file(HARBROOK_LIBRARY_PATH, here / "libharbrook.so");
        fs::copy_file(HARBROOK_COMPONENT_PATH, here / "libharbrook-svn.so");
        fs::copy(HARBROOK_CATALOGUES, here / "locale", fs::copy_options::recursive);
        setenv("HARBROOK_USER_REG", (here / "user.reg").c_str(), 1);
        setenv("HARBROOK_MACHINE_REG", (here / "machine.reg").c_str(), 1);
        files::WriteBytes(Path("script.txt"), "box \"SVN error\" ok\n");
        setenv("HARBROOK_UI_SCRIPT", Path("script.txt").c_str(), 1);
        setenv("HARBROOK_UI_TRANSCRIPT", Path("transcript.txt").c_str(), 1);
    }

    // Loads lazily, so that a test can change the environment first.
    void* Library() {
        if (library_ == nullptr) {
            library_ = dlopen(Path("libharbrook.so").c_str(), RTLD_NOW | RTLD_LOCAL);
            EXPECT_NE(library_, nullptr) << dlerror();
        }
        return library_;
    }

    template <class Function>
    Function* Export(const char* name) {
        auto* found = reinterpret_cast<Function*>(dlsym(Library(), name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::string Path(const char* name) const { return folder_->Path() + "/" + name; }

    // The debug log without its time stamps.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(files::ReadBytes(Path("debuglog.txt")));
        std::string line;
        while (std::getline(in, line)) {
            // "hh:mm:ss.mmm: "
            lines.push_back(line.size() >= 14 && line[2] == ':' && line[12] == ':' ? line.substr(14)
                                                                                   : line);
        }
        return lines;
    }

    // An IDE session: the context SccInitialize hands out.
    void* Initialize(const char* caller, LONG* caps = nullptr) {
        void* context = nullptr;
        char name[SCC_NAME_LEN + 1] = {};
        char label[SCC_AUXLABEL_LEN + 1] = {};
        LONG capabilities = 0;
        LONG comment = 0;
        EXPECT_EQ(Export<decltype(SccInitialize)>("SccInitialize")(
                      &context, nullptr, caller, name, &capabilities, label, &comment, &comment),
                  SCC_OK);
        if (caps != nullptr) {
            *caps = capabilities;
        }
        return context;
    }

    // What an IDE that unloads the library without ending its sessions does.
    void Unload() {
        ASSERT_NE(library_, nullptr);
        EXPECT_EQ(dlclose(library_), 0) << dlerror();
        library_ = nullptr;
    }

  private:
    std::optional<harbrook::platform::TempFolder> folder_;
    void* library_ = nullptr;
};

// The threads of the process, as the kernel lists them.
size_t ThreadCount() {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// The threads a child had before it loaded the library.
size_t threadsBeforeLoad = 0;

// Registered before the library is loaded, so it runs after the library's
// own objects have gone at the process's end: no thread of it may be left.
void CheckNoThreadOutlivesTheLibrary() {
    // The sessions never ended hold what they made: the leak check that
    // would follow has nothing to say about this.
    std::_Exit(ThreadCount() == threadsBeforeLoad ? 0 : 5);
}

TEST_F(LoadedLibrary, AnswersItsInterfaceVersionAndHidesItsInternals) {
    EXPECT_EQ(Export<decltype(SccGetVersion)>("SccGetVersion")(), 0x00010003);
    // Its name line, without the empty line of the frames' names.
    EXPECT_THAT(LogLines(), ElementsAre("SccGetVersion"));
    EXPECT_EQ(dlsym(Library(), "_ZN8harbrook8platform9TickCountEv"), nullptr);
    // The frame's test seam is not part of what an IDE can reach.
    EXPECT_EQ(dlsym(Library(), "_ZN8harbrook7exports7testing11SetWorkHookESt8functionIFvPKcEE"),
              nullptr);
    EXPECT_EQ(dlsym(Library(), "SccGetVersion") != nullptr, true);
}

TEST_F(LoadedLibrary, CapabilitiesDependOnTheCallersExactName) {
    struct Case {
        const char* caller;
        uint32_t capabilities;
    };
    const Case cases[] = {
        {"Microsoft Visual C++", 0x5240f3ffu},
        {"microsoft visual c++", 0xffeff3ffu},
        {"Microsoft eMbedded Visual C++", 0x5240f3ffu},
        {"Some other IDE", 0xffeff3ffu},
    };
    auto uninitialize = Export<decltype(SccUninitialize)>("SccUninitialize");
    for (const Case& c : cases) {
        LONG caps = 0;
        void* context = Initialize(c.caller, &caps);
        EXPECT_EQ(static_cast<uint32_t>(caps), c.capabilities) << c.caller;
        EXPECT_EQ(uninitialize(context), SCC_OK);
    }
    EXPECT_EQ(uninitialize(nullptr), SCC_E_NONSPECIFICERROR);
}

TEST_F(LoadedLibrary, DebugLogTrailsOfAFullAndAQueryFrame) {
    void* context = Initialize("Some IDE");
    char banner[16] = {};
    Export<decltype(TestSetTestMode)>("TestSetTestMode")(banner);
    EXPECT_THAT(LogLines(),
                IsSupersetOf({"SccInitialize <Some IDE>", "SccInitialize: check params",
                              "SccInitialize: params ok", "SccInitialize: context created",
                              "SccInitialize: return success"}));

    size_t before = LogLines().size();
    const char* files[] = {"/work/a.c"};
    EXPECT_EQ(Export<decltype(SccGet)>("SccGet")(context, nullptr, 1, files, 0, nullptr),
              SCC_E_NONSPECIFICERROR);
    std::vector<std::string> lines = LogLines();
    // No project is open: the online step checks the empty URL for real, finds
    // it offline and, in test mode, stops without asking.
    EXPECT_THAT(
        std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
        ElementsAre(
            "SccGet", "", "params ok", "SCC_CHECK_ONLINE(2): started...",
            "IsProjectsOnline: ForceRealCheck = 0, Root = ", "IsProjectsOnline: using SVNROOT = ",
            "IsRootOnline: Root = ", StartsWith("IsRootOnline: Error >>> "),
            "IsRootOnline: URL <> = No Valid", "IsProjectsOnline: real check performed, Result = 0",
            "SCC_CHECK_ONLINE(2): finished, result = 0", "Call almost end", "Operation stopped",
            "Returning -15"));

    before = lines.size();
    LONG status = 0;
    EXPECT_EQ(Export<decltype(SccQueryInfo)>("SccQueryInfo")(context, 0, files, &status), SCC_OK);
    lines = LogLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
              (std::vector<std::string>{"SccQueryInfo", "", "params ok", "Returning 0"}));

    before = lines.size();
    EXPECT_EQ(Export<decltype(SccUninitialize)>("SccUninitialize")(context), SCC_OK);
    lines = LogLines();
    EXPECT_THAT(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
                IsSupersetOf({"SccUninitialize", "SccUninitialize: params ok",
                              "SccUninitialize: return success"}));
}

TEST_F(LoadedLibrary, FailedCheckoutShowsTheReasonToTheUser) {
    void* context = Initialize("Some IDE");
    const char* files[] = {"/work/a.c"};
    EXPECT_EQ(Export<decltype(SccCheckout)>("SccCheckout")(
                  context, reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4242)), 1, files,
                  "comment", 0, nullptr),
              SCC_E_NONSPECIFICERROR);
    const std::string transcript = files::ReadBytes(Path("transcript.txt"));
    EXPECT_THAT(
        transcript,
        HasSubstr(
            "box \"SVN error\" \"Trying to checkout files in not controlled folder\" 0x10 -> ok"));
    // The window framework writes to the library's log from load on.
    EXPECT_THAT(LogLines(), Contains("ui: scripted user interface from " + Path("script.txt")));
    EXPECT_EQ(Export<decltype(SccUninitialize)>("SccUninitialize")(context), SCC_OK);
}

// The test driver's settings are set before any provider exists and
// between sessions: the last provider's end leaves them, only the driver's
// clean slate empties them. The support address of SccDirDiff's box is one.
TEST_F(LoadedLibrary, TestSettingsOutliveTheLastProviderAndGoWithTheCleanSlate) {
    files::WriteBytes(Path("script.txt"), "box SccDirDiff ok repeat\n");
    char banner[16] = {};
    ASSERT_EQ(Export<decltype(TestSetTestMode)>("TestSetTestMode")(banner), 1);
    const char* keys[] = {"/SUPPORTURL"};
    const char* values[] = {"https://tracker.example.net/kept"};
    const LONG kinds[] = {0};
    ASSERT_EQ(Export<decltype(TestSetOptions)>("TestSetOptions")(1, keys, values, kinds), 1);
    // One session, whose provider is the process's last.
    EXPECT_EQ(Export<decltype(SccUninitialize)>("SccUninitialize")(Initialize("Some IDE")), SCC_OK);

    auto dirDiff = Export<decltype(SccDirDiff)>("SccDirDiff");
    EXPECT_EQ(dirDiff(nullptr, nullptr, nullptr, 0, nullptr), SCC_E_OPNOTSUPPORTED);
    EXPECT_EQ(Export<decltype(TestClearGlobSettings)>("TestClearGlobSettings")(), 1);
    EXPECT_EQ(dirDiff(nullptr, nullptr, nullptr, 0, nullptr), SCC_E_OPNOTSUPPORTED);

    std::vector<std::string> boxes;
    std::istringstream transcript(files::ReadBytes(Path("transcript.txt")));
    for (std::string line; std::getline(transcript, line);) {
        if (line.starts_with("box \"SccDirDiff\"")) boxes.push_back(line);
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_THAT(boxes[0], HasSubstr("https://tracker.example.net/kept"));
    EXPECT_THAT(boxes[1], HasSubstr("https://harbrook.example.org/issues"));
}

// An IDE may unload the library with a project still open, and end
// without ending its sessions: the project's watch and the process's
// monitor are stopped before the library's own objects go, instead of
// running on over them. In a child process, whose end is the test: exit
// code 5 tells of a thread left running.
TEST_F(LoadedLibrary, UnloadsAndEndsWhileAProjectIsWatched) {
    const std::string repository = Path("repository");
    ASSERT_EQ(
        std::system(("svnadmin create '" + repository + "' && svn mkdir -q -m trunk 'file://" +
                     repository + "/trunk' && svn checkout -q 'file://" + repository + "/trunk' '" +
                     Path("wc") + "'")
                        .c_str()),
        0);
    // A provider's progress window has a thread for the provider's life,
    // and an IDE that never ends its session never ends that provider.
    files::WriteBytes(Path("user.reg"),
                      "Windows Registry Editor Version 5.00\n\n"
                      "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook\\PROGRESS]\n"
                      "\"SHOW\"=\"0\"\n");
    const auto watchThenUnload = [&] {
        threadsBeforeLoad = ThreadCount();
        std::atexit(&CheckNoThreadOutlivesTheLibrary);
        void* context = Initialize("Some IDE");
        char user[SCC_USER_LEN + 1] = "alice";
        char project[SCC_PRJPATH_LEN + 1] = "trunk";
        char aux[SCC_AUXPATH_LEN] = {};
        const std::string auxPath = "file://" + repository + "|user:alice|rev:HEAD";
        auxPath.copy(aux, sizeof aux - 1);
        if (Export<decltype(SccOpenProject)>("SccOpenProject")(context, nullptr, user, project,
                                                               Path("wc").c_str(), aux, "", nullptr,
                                                               0) != SCC_OK) {
            std::_Exit(3);
        }
        // The watch, the monitor and the online checker run now.
        if (ThreadCount() < threadsBeforeLoad + 3) {
            std::_Exit(4);
        }
        files::WriteBytes(Path("wc") + "/new.c", "x");
        Unload();
        std::exit(0);
    };
    EXPECT_EXIT(watchThenUnload(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
