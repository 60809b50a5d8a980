#pragma once

// What the window-framework tests share.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/files.h"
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
