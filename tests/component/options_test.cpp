// Client options that reach beyond one object: the administrative folder
// name belongs to the whole process.

#include <gtest/gtest.h>

#include <cstdio>

#include "svn_sandbox.h"

namespace harbrook::component::testing {
namespace {

class Options : public SvnSandbox {};

// Runs the checks in a fresh process, whatever other tests did in this one:
// the name can only be chosen before the process's first Subversion call.
TEST_F(Options, TheAdministrativeFolderNameIsChosenBeforeTheFirstCall) {
    CommitFiles({{"trunk/a.txt", "a\n"}});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The child leaves without unwinding: it removes its folder itself.
            const auto fail = [this](const char* what) {
                std::fprintf(stderr, "%s\n", what);
                std::fflush(stderr);
                platform::RemoveTree(Root());
                std::_Exit(1);
            };
            const auto client = MakeClient();
            if (FailureOf([&] {
                    client->SetOption(client::kOptionAdminFolder, std::string("admin"));
                }) == 0) {
                fail("an invalid name was accepted");
            }
            client->SetOption(client::kOptionAdminFolder, std::string("_svn"));
            const std::string folder = Root() + "/wc";
            client->Checkout(Paths({Url("trunk"), folder}).Get(), "HEAD", "", false, false);
            if (!Exists(folder + "/_svn") || Exists(folder + "/.svn")) fail("not made with _svn");
            if (!client.As<client::ISvnWorkingCopy>()->IsVersionedFolder(folder)) {
                fail("the _svn working copy is not seen");
            }
            // Another object of the process may say the same again, not another name.
            const auto other = MakeClient();
            other->SetOption(client::kOptionAdminFolder, std::string("_svn"));
            if (FailureOf([&] {
                    other->SetOption(client::kOptionAdminFolder, std::string(".svn"));
                }) != platform::E_UNEXPECTED) {
                fail("the name changed after the first call");
            }
            platform::RemoveTree(Root());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace harbrook::component::testing
