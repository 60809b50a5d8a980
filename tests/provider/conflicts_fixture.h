#pragma once

// Text conflicts for the conflict tests: made for real by two working copies
// of a repository behind svnserve, with `svn update --accept postpone`, whose
// files are the witness of the marker format. The recording stand-in plays
// the conflict tool.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "infra/path_parts.h"
#include "platform/test_files.h"
#include "status_fixture.h"
#include "tools/stand_in/stand_in_record.h"

namespace harbrook::provider::testing {

using platform::testing::ReadBytes;
using tools::testing::ReadStandInRuns;
using tools::testing::StandInRun;

// The files of one conflict, as `svn info` names them.
struct Conflict {
    std::string merged;
    std::string base;
    std::string theirs;
    std::string mine;
    std::string baseRevision;
    std::string theirsRevision;
};

class ConflictTest : public StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        for (const char* name :
             {"STAND_IN_SLEEP_MS", "STAND_IN_WRITE_FILE", "STAND_IN_WRITE_TEXT", "STAND_IN_EXIT",
              "STAND_IN_COPY_FROM", "STAND_IN_COPY_TO", "HARBROOK_TANGLEFIX"}) {
            unsetenv(name);
        }
        setenv("STAND_IN_RECORD", Record().c_str(), 1);
    }

    std::string Record() const { return Folder() + "/tool runs"; }
    std::vector<StandInRun> Runs() const { return ReadStandInRuns(Record()); }

    // `name` of the project with a text conflict: `base` in both copies,
    // `theirs` committed from the other, `mine` written in the project's.
    Conflict MakeConflict(const std::string& name, const std::string& base, const std::string& mine,
                          const std::string& theirs) {
        const bool added = component::testing::Exists(InOther(name));
        WriteFile(InOther(name), base);
        if (!added) {
            Alice({"add", "-q", InOther(name)});
        }
        Alice({"commit", "-q", "-m", "base", OtherCopy()});
        Alice({"update", "-q", WorkingCopy()});
        WriteFile(InOther(name), theirs);
        Alice({"commit", "-q", "-m", "theirs", OtherCopy()});
        WriteFile(InWc(name), mine);
        Alice({"update", "-q", "--accept", "postpone", WorkingCopy()});

        Conflict conflict;
        conflict.merged = InWc(name);
        std::istringstream info(Svn({"info", conflict.merged}));
        const auto companion = [&](const std::string& line, const std::string& label) {
            return line.starts_with(label)
                       ? WorkingCopy() + "/" + infra::PathParts(line.substr(label.size())).Name()
                       : std::string();
        };
        for (std::string line; std::getline(info, line);) {
            for (const auto& [label, field] :
                 {std::pair{"Conflict Previous Base File: ", &conflict.base},
                  std::pair{"Conflict Previous Working File: ", &conflict.mine},
                  std::pair{"Conflict Current Base File: ", &conflict.theirs}}) {
                if (const std::string path = companion(line, label); !path.empty()) {
                    *field = path;
                }
            }
        }
        EXPECT_FALSE(conflict.base.empty() || conflict.theirs.empty() || conflict.mine.empty());
        conflict.baseRevision = conflict.base.substr(conflict.base.rfind(".r") + 2);
        conflict.theirsRevision = conflict.theirs.substr(conflict.theirs.rfind(".r") + 2);
        EXPECT_NE(ReadBytes(conflict.merged).find("<<<<<<< .mine"), std::string::npos);
        return conflict;
    }

    // The stand-in as the outside conflict tool.
    void UseToolCommand(const std::string& command, const std::string& parameters) {
        Set(infra::settings::kConfTool, "1");
        ASSERT_TRUE(infra::SetSetting(infra::settings::kConfExe.name, command));
        ASSERT_TRUE(infra::SetSetting(infra::settings::kConfParam.name, parameters));
    }

    // ResolveConflict as the IDE's modal operation runs it.
    bool Resolve(const std::string& path, bool launch) {
        const Operation operation(Provider(), true);
        return Provider().ResolveConflict(path, launch);
    }
};

}  // namespace harbrook::provider::testing
