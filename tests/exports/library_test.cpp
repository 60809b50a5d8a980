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

// An IDE may unload the library with a project still open, and end
// without ending its sessions: the project's watch and the process's
// monitor are stopped before the library's own objects go, instead of
// running on over them. In a child process, whose end is the test.
TEST_F(LoadedLibrary, UnloadsAndEndsWhileAProjectIsWatched) {
    const std::string repository = Path("repository");
    ASSERT_EQ(
        std::system(("svnadmin create '" + repository + "' && svn mkdir -q -m trunk 'file://" +
                     repository + "/trunk' && svn checkout -q 'file://" + repository + "/trunk' '" +
                     Path("wc") + "'")
                        .c_str()),
        0);
    const auto watchThenUnload = [&] {
        const size_t before = ThreadCount();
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
        if (ThreadCount() < before + 3) {
            std::_Exit(4);
        }
        files::WriteBytes(Path("wc") + "/new.c", "x");
        Unload();
        std::exit(0);
    };
    EXPECT_EXIT(watchThenUnload(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
