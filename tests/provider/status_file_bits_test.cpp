// The status bits of files in a real working copy, with the settings that
// shape them and the Ctrl key that turns the repository's data around.

#include <gtest/gtest.h>

#include <string>

#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/wc_layout.h"
#include "status_fixture.h"

namespace harbrook::provider::testing {
namespace {

namespace names = infra::settings;

class StatusFileBits : public StatusTest {
  protected:
    // Writes the checkout marker file of the working copy's root folder.
    void WriteMarkerFile(const std::string& content) {
        const auto client = platform::CreateComponent<client::ISvnClient>(client::kSvnClientClass);
        const CWcLayout layout(client.As<client::ISvnWorkingCopy>(), ".svn");
        const auto file = layout.MakeFolderFilePlace(WorkingCopy(), "vestrel.harbrook");
        ASSERT_TRUE(file.has_value());
        WriteFile(*file, content);
    }
};

TEST_F(StatusFileBits, EachStateGivesItsBits) {
    // e.txt: changed here and in the repository, then updated into a conflict.
    CommitFromOther("e.txt", "e theirs\n");
    WriteFile(InWc("e.txt"), "e mine\n");
    Alice({"update", "-q", WorkingCopy()});
    // d.txt: newer in the repository.
    CommitFromOther("d.txt", "d changed\n");
    WriteFile(InWc("a.txt"), "a changed\n");
    WriteFile(InWc("new.txt"), "not versioned\n");
    WriteFile(InWc("listed.txt"), "not versioned, checked out for the IDE\n");
    Alice({"lock", "-q", InWc("c.txt")});
    Bob({"lock", "-q", ProjectUrl() + "/b.txt"});
    WriteMarkerFile("\n\rlisted.txt\n\r\r\nsomething-else.txt\n");

    struct Case {
        const char* file;
        const char* serverStatus;
        bool ctrl;
        const char* considerMod;
        const char* considerLock;
        const char* considerIde;
        int32_t bits;
    };
    const Case cases[] = {
        {"a.txt", "0", false, "1", "1", "1", 0x1003},
        {"a.txt", "0", false, "0", "1", "1", 0x1},
        {"new.txt", "0", false, "1", "1", "1", 0x0},
        {"listed.txt", "0", false, "1", "1", "1", 0x1002},
        {"listed.txt", "0", false, "1", "1", "0", 0x0},
        {"c.txt", "0", false, "1", "1", "1", 0x100B},
        {"c.txt", "0", false, "1", "0", "1", 0x9},
        {"b.txt", "1", false, "1", "1", "1", 0xD},
        {"b.txt", "0", false, "1", "1", "1", 0x1},  // another user's lock needs the repository
        {"d.txt", "1", false, "1", "1", "1", 0x21},
        {"d.txt", "0", false, "1", "1", "1", 0x1},
        {"e.txt", "0", false, "1", "1", "1", 0x101},
        // Ctrl held down turns "/SVN/SERVERSTATUS" around for the call.
        {"d.txt", "0", true, "1", "1", "1", 0x21},
        {"d.txt", "1", true, "1", "1", "1", 0x1},
    };
    for (const Case& c : cases) {
        EndBurst();
        Set(names::kServerStatus, c.serverStatus);
        Set(names::kConsiderMod, c.considerMod);
        Set(names::kConsiderLock, c.considerLock);
        Set(names::kConsiderIde, c.considerIde);
        Host().SetKeyDown(ui::VK_CONTROL, c.ctrl);
        EXPECT_EQ(StatusOf(InWc(c.file)), c.bits)
            << c.file << " server " << c.serverStatus << " ctrl " << c.ctrl << " mod "
            << c.considerMod << " lock " << c.considerLock << " ide " << c.considerIde;
    }
}

// The settings are read once per operation; a change between two operations
// of one burst (the cache kept) must shape the next answer, while a change
// in the middle of an operation waits for the next one.
TEST_F(StatusFileBits, ASettingChangedBetweenOperationsCountsAtTheNext) {
    WriteFile(InWc("a.txt"), "a changed\n");
    CommitFromOther("d.txt", "d changed\n");
    WriteFile(InWc("listed.txt"), "x\n");
    WriteMarkerFile("listed.txt\n");
    Set(names::kServerStatus, "0");
    Set(names::kConsiderMod, "1");
    Set(names::kConsiderLock, "1");
    Set(names::kConsiderIde, "1");
    EXPECT_EQ(StatusOf(InWc("a.txt")), 0x1003);
    EXPECT_EQ(StatusOf(InWc("d.txt")), 0x1);
    EXPECT_EQ(StatusOf(InWc("listed.txt")), 0x1002);

    Set(names::kConsiderMod, "0");
    EXPECT_EQ(StatusOf(InWc("a.txt")), 0x1);
    Set(names::kServerStatus, "1");
    EXPECT_EQ(StatusOf(InWc("d.txt")), 0x21);
    Set(names::kConsiderIde, "0");
    EXPECT_EQ(StatusOf(InWc("listed.txt")), 0x0);

    {
        const Operation outer(Provider());
        Set(names::kConsiderMod, "1");
        { const Operation inner(Provider()); }
        int32_t status = -1;
        EXPECT_TRUE(Provider().GetFileStatus(InWc("a.txt"), status));
        EXPECT_EQ(status, 0x1);
    }
    EXPECT_EQ(StatusOf(InWc("a.txt")), 0x1003);
}

TEST_F(StatusFileBits, OutsideAnOperationEveryStatusIsZeroAndNothingIsAsked) {
    WriteFile(InWc("a.txt"), "a changed\n");
    DebugLogTail log;
    int32_t status = -1;
    EXPECT_TRUE(Provider().GetFileStatus(InWc("a.txt"), status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(StatusCalls(log, WorkingCopy()), 0u);

    // The same file inside an operation.
    EXPECT_EQ(StatusOf(InWc("a.txt")), 0x1003);
    EXPECT_EQ(StatusCalls(log, WorkingCopy()), 1u);
}

TEST_F(StatusFileBits, TheMarkerFileIsReadOncePerBurst) {
    WriteFile(InWc("listed.txt"), "x\n");
    WriteMarkerFile("listed.txt\n\r");
    {
        const Operation operation(Provider());
        int32_t status = 0;
        Provider().GetFileStatus(InWc("listed.txt"), status);
        EXPECT_EQ(status, 0x1002);
        WriteMarkerFile("");
        Provider().GetFileStatus(InWc("listed.txt"), status);
        EXPECT_EQ(status, 0x1002);
    }
    EndBurst();
    EXPECT_EQ(StatusOf(InWc("listed.txt")), 0);
}

}  // namespace
}  // namespace harbrook::provider::testing
