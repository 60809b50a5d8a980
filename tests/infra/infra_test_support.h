#pragma once

// Helpers the infra tests share: environment overrides, a private registry
// hive, and copies of the probe library loaded from folders of a test's choice.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/test_files.h"

namespace harbrook::infra::testing {

using platform::testing::ReadBytes;
using platform::testing::TestFolder;
using platform::testing::WriteBytes;

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { Apply(old_); }

  private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    std::string name_;
    std::optional<std::string> old_;
};

// Points both registry hives at files of a fresh folder for one scope.
class PrivateRegistry {
  public:
    PrivateRegistry()
        : userFile_(folder_.Path() + "/user.reg"),
          user_("HARBROOK_USER_REG", userFile_),
          machine_("HARBROOK_MACHINE_REG", folder_.Path() + "/machine.reg") {}

    const std::string& UserFile() const { return userFile_; }
    // Replaces the user's hive with text written as a user would (or an
    // export from the registry editor).
    void WriteUserFile(const std::string& bytes) const { WriteBytes(userFile_, bytes); }
    bool UserFileExists() const { return std::filesystem::exists(userFile_); }

  private:
    TestFolder folder_;
    std::string userFile_;
    ScopedEnv user_;
    ScopedEnv machine_;
};

// A copy of the probe library in `folder`, loaded from there. Each copy has
// process-wide state of its own, as a freshly loaded provider has.
class ProbeLibrary {
  public:
    explicit ProbeLibrary(const std::string& folder) : path_(folder + "/libinfra_probe.so") {
        std::error_code ec;
        std::filesystem::copy_file(INFRA_PROBE_LIB, path_,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << "cannot copy the probe library: " << ec.message();
        handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle_, nullptr) << dlerror();
    }
    ProbeLibrary(const ProbeLibrary&) = delete;
    ProbeLibrary& operator=(const ProbeLibrary&) = delete;
    ~ProbeLibrary() {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }

    const std::string& Path() const { return path_; }
    bool Loaded() const { return handle_ != nullptr; }

    void WriteDebugLog(const char* message) const {
        Get<void(const char*)>("HbProbeWriteDebugLog")(message);
    }
    void FlushDebugLog() const { Get<void()>("HbProbeFlushDebugLog")(); }
    void SetDebugLogBound(uint64_t bytes) const {
        Get<void(uint64_t)>("HbProbeSetDebugLogBound")(bytes);
    }
    const char* Tr(const char* english) const {
        return Get<const char*(const char*)>("HbProbeTr")(english);
    }
    std::string LanguageCode() const { return Get<const char*()>("HbProbeLanguageCode")(); }
    std::string AdminFolderName() const { return Get<const char*()>("HbProbeAdminFolderName")(); }
    void SetTestMode() const { Get<void()>("HbProbeSetTestMode")(); }
    bool IsTestMode() const { return Get<int()>("HbProbeIsTestMode")() != 0; }
    // The value read, or nullopt (with the fallback untouched) when the read failed.
    std::optional<std::string> GetSetting(const char* name) const {
        int found = 0;
        const char* value =
            Get<const char*(const char*, const char*, int*)>("HbProbeGetSetting")(name, "", &found);
        return found != 0 ? std::optional<std::string>(value) : std::nullopt;
    }
    bool SetSetting(const char* name, const char* value) const {
        return Get<int(const char*, const char*)>("HbProbeSetSetting")(name, value) != 0;
    }
    int32_t TestSetOptions(int32_t count, const char* const* keys, const char* const* values,
                           const int32_t* kinds) const {
        return Get<int32_t(int32_t, const char* const*, const char* const*, const int32_t*)>(
            "HbProbeTestSetOptions")(count, keys, values, kinds);
    }
    void ClearTables() const { Get<void()>("HbProbeClearTables")(); }

  private:
    template <typename Function>
    Function* Get(const char* name) const {
        void* symbol = handle_ != nullptr ? dlsym(handle_, name) : nullptr;
        if (symbol == nullptr) {
            ADD_FAILURE() << "probe library lacks " << name;
            std::abort();
        }
        return reinterpret_cast<Function*>(symbol);
    }

    std::string path_;
    void* handle_ = nullptr;
};

// Runs the probe program with the arguments; its exit code (-1 when it did
// not exit) and what it printed.
struct ProbeRun {
    int exitCode = -1;
    int signal = 0;  // the signal that ended it, when it did not exit
    std::string output;
    std::string errors;
};
inline ProbeRun RunProbe(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{INFRA_PROBE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    platform::ProcessOptions options;
    options.stdoutMode = platform::StreamMode::Pipe;
    options.stderrMode = platform::StreamMode::Pipe;
    auto process = platform::Process::StartArgv(argv, options);
    ProbeRun run;
    if (!process) {
        ADD_FAILURE() << "cannot start the probe";
        return run;
    }
    if (!process->Wait(60000)) {
        process->Kill();
        process->Wait(platform::Process::kInfinite);
        ADD_FAILURE() << "the probe hung";
    }
    const auto status = process->Status();
    if (status && status->exited) {
        run.exitCode = status->code;
    } else if (status) {
        run.signal = status->signal;
    }
    run.output = process->Output();
    run.errors = process->Errors();
    return run;
}

}  // namespace harbrook::infra::testing
