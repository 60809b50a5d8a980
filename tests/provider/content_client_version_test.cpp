// GetClientVersion: the component's own text, and success even without one.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "content_fixture.h"

namespace harbrook::provider::testing {
namespace {

using ContentClientVersion = ContentTest;

// The version text must equal the component's own GetVersion result. Its tail must name the
// Subversion library version that the command line reports. Inside the modal operation, exactly
// one "Get version for svn" line reaches the output window.
TEST_F(ContentClientVersion, IsTheComponentsText) {
    std::string version;
    ASSERT_TRUE(Modal([&] { return Provider().GetClientVersion(version); }));
    EXPECT_EQ(version, component::testing::MakeClient()->GetVersion());
    std::string library = Svn({"--version", "--quiet"});
    // Trailing newlines of `svn --version --quiet` are cut so that only the bare version text is
    // compared.
    library.erase(library.find_last_not_of('\n') + 1);
    EXPECT_TRUE(version.ends_with("Subversion library " + library)) << version;
    EXPECT_EQ(Written("Get version for svn"), 1u);
}

TEST_F(ContentClientVersion, WithoutAComponentTheTextStaysAndTheAnswerIsYes) {
    // HARBROOK_COMPONENT names a file that does not exist, so the provider has no component.
    // GetClientVersion must then leave the caller's string as it was and still return true.
    setenv("HARBROOK_COMPONENT", (Folder() + "/no component.so").c_str(), 1);
    const ProviderPtr lonely = MakeProvider();
    std::string version = "as it was";
    EXPECT_TRUE(lonely->GetClientVersion(version));
    EXPECT_EQ(version, "as it was");
}

}  // namespace
}  // namespace harbrook::provider::testing
