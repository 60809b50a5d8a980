// What a user meets first: help for every command, usage errors, and the
// provider's capabilities.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands.h"
#include "host_process.h"

namespace harbrook::host::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(HostUsage, EveryCommandExplainsItselfWithoutLoadingTheLibrary) {
    HostSandbox box;
    // No library to load: help must not need one.
    box.extraEnvironment.push_back("HARBROOK_LIBRARY=" + box.Path("missing.so"));
    for (const Command& command : Commands()) {
        for (const char* flag : {"--help", "-h"}) {
            const HostRun run = box.Run({command.name, flag});
            EXPECT_EQ(run.exitCode, 0) << command.name << " " << flag << run.err;
            EXPECT_THAT(run.out,
                        StartsWith(std::string("usage: scchost [options] ") + command.name))
                << command.name;
        }
    }
    const HostRun overview = box.Run({"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    for (const Command& command : Commands()) {
        EXPECT_THAT(overview.out, HasSubstr(std::string("\n  ") + command.name + " "));
    }
}

TEST(HostUsage, MistakesPrintUsageAndExitTwo) {
    HostSandbox box;
    const std::vector<std::vector<std::string>> mistakes = {
        {},                              // no command
        {"frobnicate"},                  // unknown command
        {"--frobnicate", "caps"},        // unknown program option
        {"status", "--frobnicate"},      // unknown command option
        {"bind", "--url"},               // option without its value
        {"bind", "--url", "file:///x"},  // --url without --module
        {"--color", "purple", "caps"},
        {"caps", "--verbose"},  // an option of another command
    };
    for (const auto& words : mistakes) {
        const HostRun run = box.Run(words);
        std::string shown;
        for (const std::string& w : words) shown += w + " ";
        EXPECT_EQ(run.exitCode, 2) << shown << run.err;
        EXPECT_THAT(run.err, HasSubstr("usage: scchost")) << shown;
        EXPECT_EQ(run.out, "") << shown;
    }
}

TEST(HostUsage, CapsNamesTheCapabilities) {
    HostSandbox box;
    const HostRun run = box.Run({"caps"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("interface version: 1.3 (0x00010003)"));
    // The host's caller name is not one the provider treats specially, so
    // every capability but the three this provider never offers is there.
    EXPECT_THAT(run.out, HasSubstr("capabilities:      0xffeff3ff"));
    EXPECT_THAT(run.out, HasSubstr("REMOVE RENAME DIFF HISTORY"));
    EXPECT_THAT(run.out, HasSubstr("GETPROJPATH COMMENTCHECKIN"));
    EXPECT_THAT(run.out, HasSubstr("REENTRANT SCCFILE"));
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("ADDFROMSCC")));
    EXPECT_THAT(run.out, ::testing::ContainsRegex("2 +BACKGROUND_GET +no"));
    EXPECT_THAT(run.out, ::testing::ContainsRegex("5 +QUERYCHANGES +yes"));
}

TEST(HostUsage, AMissingLibraryOrProjectFileIsTheHostsOwnFailure) {
    HostSandbox box;
    HostRun run = box.Run({"--library", box.Path("nothing-here.so"), "caps"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_THAT(run.err, HasSubstr("cannot load"));
    run = box.Run({"status"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_THAT(run.err, HasSubstr("bind a project first"));

    // A project file name no system call takes: reported, and the provider
    // is still torn down in order.
    const std::string overlong = box.Path(std::string(5000, 'p'));
    for (const char* command : {"shell", "status"}) {
        fs::remove(box.Path("lib/debuglog.txt"));
        run = box.Run({"--project", overlong, command});
        EXPECT_EQ(run.signal, 0) << command;
        EXPECT_EQ(run.exitCode, 3) << command << run.err;
        EXPECT_THAT(run.err, HasSubstr("cannot read the project file")) << command;
        EXPECT_THAT(box.DebugLog(), HasSubstr("SccUninitialize: return success")) << command;
    }
}

}  // namespace
}  // namespace harbrook::host::testing
