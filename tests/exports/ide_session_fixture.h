#pragma once

// A context made by SccInitialize as an IDE makes it, in a repository
// sandbox with a private user hive and a scripted host; released with the
// project closed at the end.

// The shared repository fixtures name the component by this macro.
#ifndef COMPONENT_LIBRARY_PATH
#define COMPONENT_LIBRARY_PATH HARBROOK_COMPONENT_PATH
#endif

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <memory>

#include "component/svn_sandbox.h"
#include "harbrook/scc.h"
#include "ui/host.h"
#include "ui/scripted_host.h"

namespace harbrook::exports::testing {

class IdeSessionTest : public component::testing::SvnSandbox {
  protected:
    void SetUp() override {
        SvnSandbox::SetUp();
        setenv("HARBROOK_USER_REG", (Root() + "/user.reg").c_str(), 1);
        setenv("HARBROOK_COMPONENT", HARBROOK_COMPONENT_PATH, 1);
        auto host = std::make_unique<ui::ScriptedHost>();
        host_ = host.get();
        ui::SetHost(std::move(host));
        ASSERT_NO_FATAL_FAILURE(Initialize());
    }
    void TearDown() override {
        if (context_ != nullptr) {
            SccCloseProject(context_);
            SccUninitialize(context_);
            context_ = nullptr;
        }
        ui::SetHost(nullptr);
        unsetenv("HARBROOK_USER_REG");
    }

    // The IDE's main window: a handle of the IDE's own.
    static HWND IdeWindow() { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7e5150)); }

    // SccInitialize into the context, as the IDE calls it.
    void Initialize() { InitializeAs("Harbrook tests", context_); }
    // SccInitialize of an IDE that names itself `caller`.
    static void InitializeAs(const char* caller, LPVOID& context) {
        char name[SCC_NAME_LEN + 1] = {};
        char label[SCC_AUXLABEL_LEN + 1] = {};
        LONG caps = 0;
        LONG checkoutComment = 0;
        LONG comment = 0;
        ASSERT_EQ(SccInitialize(&context, IdeWindow(), caller, name, &caps, label, &checkoutComment,
                                &comment),
                  SCC_OK);
    }

    LPVOID Context() const { return context_; }
    ui::ScriptedHost& Host() { return *host_; }

    LPVOID context_ = nullptr;

  private:
    ui::ScriptedHost* host_ = nullptr;
};

}  // namespace harbrook::exports::testing
