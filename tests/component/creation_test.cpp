// Creating the component's objects through the platform factory, the shape of
// path lists, and the failure codes every call shares.

#include <gtest/gtest.h>

#include "svn_sandbox.h"
#include "test_sinks.h"

namespace harbrook::component::testing {
namespace {

// Every client reads the Subversion configuration of $HOME: the sandbox gives
// each test a home of its own.
class ComponentCreation : public SvnSandbox {};

TEST_F(ComponentCreation, EveryClassComesFromTheLibraryWithItsInterfaces) {
    const auto client = MakeClient();
    // ASSERT stops the test here, because every later check dereferences client.
    ASSERT_TRUE(client);
    EXPECT_TRUE(client.As<client::ISvnClient2>());
    EXPECT_TRUE(client.As<client::ISvnWorkingCopy>());
    EXPECT_TRUE(client.As<client::ISvnClientEx>());
    const auto container = client.As<client::IConnectionPointContainer>();
    ASSERT_TRUE(container);
    // Asking for the connection point by the events interface id returns a point that reports the
    // same id.
    EXPECT_EQ(
        container->FindConnectionPoint(client::ISvnClientEvents::kIid)->GetConnectionInterface(),
        client::ISvnClientEvents::kIid);
    // The client object does not expose the admin interface, which has a class of its own.
    EXPECT_FALSE(client.As<client::ISvnAdmin>());

    EXPECT_TRUE(Create<client::ISvnAdmin>(client::kSvnAdminClass));
    EXPECT_TRUE(Create<client::ISvnPathList>(client::kSvnPathListClass));
    EXPECT_TRUE(Create<client::ISvnAuthPrompt>(client::kSvnAuthPromptClass));

    const auto unknownClass = platform::GuidLiteral("{00000000-1111-2222-3333-444444444444}");
    // An id that no class is registered under fails with REGDB_E_CLASSNOTREG; an existing class
    // asked for an interface it lacks fails with E_NOINTERFACE.
    EXPECT_EQ(FailureOf([&] { Create<client::ISvnClient>(unknownClass); }),
              platform::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(FailureOf([&] { Create<client::ISvnClient>(client::kSvnAdminClass); }),
              platform::E_NOINTERFACE);
}

TEST_F(ComponentCreation, AMissingOrBrokenLibraryIsACreationFailure) {
    const std::string missing = Root() + "/libharbrook-svn.so";
    EXPECT_EQ(FailureOf([&] {
                  platform::CreateComponent<client::ISvnClient>(missing, client::kSvnClientClass);
              }),
              platform::CO_E_DLLNOTFOUND);
    // A file that exists but is not a library fails with the same code as a missing one.
    WriteFile(missing, "not a library");
    EXPECT_EQ(FailureOf([&] {
                  platform::CreateComponent<client::ISvnClient>(missing, client::kSvnClientClass);
              }),
              platform::CO_E_DLLNOTFOUND);

    // The provider finds the library by the folder it lives in.
    const std::string library = ComponentPath();
    // The variable holds the folder and not the file: rfind('/') drops the file name, e.g.
    // "/x/lib.so" becomes "/x".
    setenv(platform::kComponentPathVariable, library.substr(0, library.rfind('/')).c_str(), 1);
    // This overload takes no path and finds the library through the variable set above.
    EXPECT_TRUE(platform::CreateComponent<client::ISvnClient>(client::kSvnClientClass));
}

TEST_F(ComponentCreation, PathListsCountFromOne) {
    const auto list = Paths({"/a", "/b"});
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Item(1), "/a");
    EXPECT_EQ(list->Item(2), "/b");
    // Valid indices run from 1 to Count; both 0 and Count + 1 are refused.
    EXPECT_EQ(FailureOf([&] { list->Item(0); }), platform::E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { list->Item(3); }), platform::E_INVALIDARG);
    // After Clear, the same list can be filled again.
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    list->Add("/c");
    EXPECT_EQ(Items(list.Get()), std::vector<std::string>{"/c"});
}

TEST_F(ComponentCreation, NullPointersAndBadArgumentsFailWithTheirCodes) {
    const auto client = MakeClient();
    EXPECT_EQ(FailureOf([&] { client->Log(nullptr, "", "", 0, false, false); }),
              platform::E_POINTER);
    EXPECT_EQ(FailureOf([&] { client->Mkdir(nullptr, "m"); }), platform::E_POINTER);
    EXPECT_EQ(FailureOf([&] { client->Info(nullptr, "", "", false); }), platform::E_POINTER);
    EXPECT_EQ(FailureOf([&] { client->Checkout(nullptr, "", "", false, false); }),
              platform::E_POINTER);
    const auto point = client.As<client::IConnectionPoint>();
    EXPECT_EQ(FailureOf([&] { point->Advise(nullptr); }), platform::E_POINTER);
    // A revision string the call does not accept is an argument error, not a Subversion failure.
    EXPECT_EQ(FailureOf([&] { client->Probe("file:///nowhere", "yesterday"); }),
              platform::E_INVALIDARG);
    // 3 is refused as an option id, and a known option is also refused when its value has the
    // wrong type.
    EXPECT_EQ(FailureOf([&] { client->SetOption(3, true); }), platform::E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { client->SetOption(client::kOptionDefaultUser, true); }),
              platform::E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { client->SetOption(client::kOptionInteractive, std::string("1")); }),
              platform::E_INVALIDARG);
}

TEST_F(ComponentCreation, VersionNamesTheSubversionLibrary) {
    const std::string version = MakeClient()->GetVersion();
    // A substring check, so any patch level of that release passes.
    EXPECT_NE(version.find("Subversion library 1.14."), std::string::npos) << version;
}

TEST_F(ComponentCreation, SubversionErrorsCarryTheirNumberAndMessages) {
    std::string description;
    // 155007: not a working copy.
    EXPECT_EQ(FailureOf([&] { MakeClient()->Status(Home(), false, "", true, false, false, false); },
                        &description),
              client::SvnErrorCode(155007));
    EXPECT_NE(description.find("is not a working copy"), std::string::npos) << description;
}

}  // namespace
}  // namespace harbrook::component::testing
