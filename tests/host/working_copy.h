#pragma once

// A repository with a project folder and its working copy, made by the
// `svn` command line before the host is ever run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_process.h"

namespace harbrook::host::testing {

class BoundWorkingCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SvnAdmin(box.Root(), {"create", box.Path("repo")}), "");
        ASSERT_EQ(Svn(box.Root(), {"mkdir", "-q", "--parents", "-m", "project",
                                   box.Url("repo") + "/trunc/app"}),
                  "");
        ASSERT_EQ(Svn(box.Root(), {"checkout", "-q", box.Url("repo") + "/trunc/app", Local()}), "");
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            platform::testing::WriteBytes(Local() + "/" + name, std::string(name) + "\n");
            ASSERT_EQ(Svn(Local(), {"add", "-q", name}), "");
        }
        ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "files"}), "");
        box.WriteProject(Local(), "app", box.Url("repo") + "/trunc|user:|rev:HEAD");
    }

    std::string Local() const { return box.Path("wc"); }

    HostSandbox box;
};

}  // namespace harbrook::host::testing
