#pragma once

// What the window-framework tests share.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "ui/framework_services.h"
#include "ui/host.h"
#include "ui/scripted_host.h"
#include "ui/window_types.h"

namespace harbrook::ui {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}

inline void PrintTo(const CharRange& range, std::ostream* out) {
    *out << "[" << range.start << ", " << range.end << ")";
}

}  // namespace harbrook::ui

namespace harbrook::ui::testing {

// Makes a scripted host the process's host for one test and gives the test
// a handle on it.
class ScopedScriptedHost {
  public:
    ScopedScriptedHost() {
        auto host = std::make_unique<ScriptedHost>();
        host_ = host.get();
        SetHost(std::move(host));
    }
    ScopedScriptedHost(const ScopedScriptedHost&) = delete;
    ScopedScriptedHost& operator=(const ScopedScriptedHost&) = delete;
    ~ScopedScriptedHost() { SetHost(nullptr); }

    ScriptedHost* operator->() const { return host_; }
    ScriptedHost& operator*() const { return *host_; }

  private:
    ScriptedHost* host_;
};

// The framework's log lines during one test, through the log service a
// library installs.
class CapturedLog {
  public:
    CapturedLog() {
        const std::lock_guard<std::mutex> lock(Mutex());
        Store().clear();
        InstallServices(FrameworkServices{&Add});
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    ~CapturedLog() { InstallServices({}); }

    std::vector<std::string> Lines() const {
        const std::lock_guard<std::mutex> lock(Mutex());
        return Store();
    }

  private:
    static void Add(const char* line) {
        const std::lock_guard<std::mutex> lock(Mutex());
        Store().push_back(line);
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Store() {
        static std::vector<std::string> lines;
        return lines;
    }
};

// Points the user hive at a file of a temporary folder for one test.
class TemporaryUserHive {
  public:
    TemporaryUserHive() : folder_(platform::TempFolder::Create("hbu")) {
        EXPECT_TRUE(folder_.has_value());
        path_ = folder_ ? folder_->Path() + "/user.reg" : std::string("/nonexistent/user.reg");
        setenv("HARBROOK_USER_REG", path_.c_str(), 1);
    }
    TemporaryUserHive(const TemporaryUserHive&) = delete;
    TemporaryUserHive& operator=(const TemporaryUserHive&) = delete;
    ~TemporaryUserHive() { unsetenv("HARBROOK_USER_REG"); }

    const std::string& Path() const { return path_; }

  private:
    std::optional<platform::TempFolder> folder_;
    std::string path_;
};

}  // namespace harbrook::ui::testing
