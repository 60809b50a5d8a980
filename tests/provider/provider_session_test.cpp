// Session records through the provider: per-project values across bursts of
// operations, sharing between providers, and the end of the last provider.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "provider/batch_flags.h"
#include "provider/checker_hooks.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {
namespace {

const std::string kUrl = "file:///srv/repo/project";
const std::vector<std::string> kMessage = {"the last message"};

// More than the idle time that ends a burst of operations.
void WaitPastIdle() {
    // A real sleep, so each call adds more than a second to the test's run time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
}

class ProviderSession : public ProviderTest {
  protected:
    ProviderPtr OpenedProvider(const std::string& path, const std::string& url = kUrl) {
        ProviderPtr provider = MakeProvider();
        provider->SetUserName("alice");
        provider->SetProject(&path, url);
        return provider;
    }

    // An absent value and a value different from kMessage both give false, so the tests cannot
    // tell those two cases apart.
    static bool HasMessage(CSccProvider& provider) {
        std::vector<std::string> values;
        return provider.GetProjectValue("SCC/LASTMESSAGE", values) && values == kMessage;
    }

    // A whole operation that stores the value.
    static void StoreInOperation(CSccProvider& provider) {
        provider.BeginOperation();
        provider.SetProjectValue("SCC/LASTMESSAGE", kMessage);
        provider.EndOperation();
    }

    // Whether a whole operation starting now sees it.
    static bool SeenInOperation(CSccProvider& provider) {
        provider.BeginOperation();
        const bool seen = HasMessage(provider);
        provider.EndOperation();
        return seen;
    }
};

// The value set before BeginOperation is dropped, so the first lookup inside the bracket finds
// nothing, and only the second set is stored.
TEST_F(ProviderSession, ValuesLiveForOneBurstOfOperations) {
    const ProviderPtr provider = OpenedProvider(Folder() + "/wc");
    provider->SetProjectValue("SCC/LASTMESSAGE", kMessage);  // outside: not stored
    provider->BeginOperation();
    EXPECT_FALSE(HasMessage(*provider));
    provider->SetProjectValue("SCC/LASTMESSAGE", kMessage);
    EXPECT_TRUE(HasMessage(*provider));
    provider->EndOperation();
    EXPECT_FALSE(HasMessage(*provider));  // outside an operation nothing is found

    EXPECT_TRUE(SeenInOperation(*provider));  // the next call of the burst
    // With no batch open, this pause ends the burst, and the record goes with it.
    WaitPastIdle();
    EXPECT_FALSE(SeenInOperation(*provider));  // a new burst
}

// BeginBatch holds the burst open across the pause, so the value stored before the wait is still
// seen afterwards.
TEST_F(ProviderSession, ABatchKeepsValuesAcrossAPauseAndItsEndLetsThemGo) {
    const ProviderPtr provider = OpenedProvider(Folder() + "/wc");
    BeginBatch();
    StoreInOperation(*provider);
    WaitPastIdle();
    EXPECT_TRUE(SeenInOperation(*provider));
    EndBatch();
    WaitPastIdle();
    EXPECT_FALSE(SeenInOperation(*provider));
}

// The record is keyed by URL, not by the local folder, so /one and /two share a record and /three
// does not.
TEST_F(ProviderSession, TwoProvidersOnOneUrlShareTheRecord) {
    const ProviderPtr first = OpenedProvider(Folder() + "/one");
    const ProviderPtr second = OpenedProvider(Folder() + "/two");
    const ProviderPtr elsewhere = OpenedProvider(Folder() + "/three", kUrl + "/other");
    EXPECT_EQ(SessionCount(), 2u);
    first->BeginOperation();
    second->BeginOperation();
    elsewhere->BeginOperation();
    first->SetProjectValue("SCC/LASTMESSAGE", kMessage);
    EXPECT_TRUE(HasMessage(*second));
    EXPECT_FALSE(HasMessage(*elsewhere));
    second->EndOperation();
    // One provider ending its operation does not close the shared record for another provider that
    // is still inside its own.
    EXPECT_TRUE(HasMessage(*first));  // the first is still inside its operation
    first->EndOperation();
    elsewhere->EndOperation();
}

TEST_F(ProviderSession, OpeningAProjectInsideAnOperationKeepsTheBracketBalanced) {
    // SccOpenProject runs inside the bracket: its start found no project.
    const ProviderPtr provider = MakeProvider();
    provider->BeginOperation();
    const std::string path = Folder() + "/wc";
    provider->SetProject(&path, kUrl);
    // This EndOperation pairs with the BeginOperation that ran before any project existed; the
    // bracket that follows must then store and drop values as usual.
    provider->EndOperation();

    provider->BeginOperation();
    provider->SetProjectValue("SCC/LASTMESSAGE", kMessage);
    EXPECT_TRUE(HasMessage(*provider));
    provider->EndOperation();
    EXPECT_FALSE(HasMessage(*provider));
}

// A provider with no project or user of its own answers with the last ones set in the process,
// here those set by OpenedProvider.
TEST_F(ProviderSession, TheProjectPathAndUserFallBackOnTheLastOnesOfTheProcess) {
    const ProviderPtr opened = OpenedProvider(Folder() + "/wc");
    const ProviderPtr fresh = MakeProvider();
    std::string path;
    std::string user;
    EXPECT_TRUE(fresh->GetProjectPath(path));
    EXPECT_TRUE(fresh->GetUserName(user));
    EXPECT_EQ(path, Folder() + "/wc");
    EXPECT_EQ(user, "alice");

    opened->SetProject(nullptr, "");
    EXPECT_TRUE(opened->GetProjectPath(path));
    EXPECT_EQ(path, Folder() + "/wc");  // its own is empty again
    opened->BeginOperation();
    opened->SetProjectValue("SCC/LASTMESSAGE", kMessage);
    EXPECT_FALSE(HasMessage(*opened));  // no project, no record
    opened->EndOperation();
}

TEST_F(ProviderSession, OnlyTheLastProviderTakesTheSessionsWithIt) {
    ProviderPtr first = OpenedProvider(Folder() + "/one");
    ProviderPtr second = OpenedProvider(Folder() + "/two", kUrl + "/other");
    EXPECT_EQ(LiveProviderCount(), 2);
    EXPECT_EQ(SessionCount(), 2u);
    // Sessions outlive a provider while another one is still alive: the count stays at 2.
    first.Reset();
    EXPECT_EQ(LiveProviderCount(), 1);
    EXPECT_EQ(SessionCount(), 2u);
    second.Reset();
    EXPECT_EQ(LiveProviderCount(), 0);
    EXPECT_EQ(SessionCount(), 0u);

    // The process starts afresh: no last project either.
    const ProviderPtr later = MakeProvider();
    // The non-empty start shows that the call wrote an empty path instead of leaving the string
    // untouched.
    std::string path = "unchanged";
    later->GetProjectPath(path);
    EXPECT_EQ(path, "");
}

TEST_F(ProviderSession, DefaultRevisionAndPendingConnectionThroughTheProvider) {
    const ProviderPtr provider = MakeProvider();
    std::string revision;
    EXPECT_TRUE(provider->GetDefaultRevision(revision));
    EXPECT_EQ(revision, "HEAD");
    // A revision set as "42" replaces the default "HEAD" that the provider reported first.
    EXPECT_TRUE(provider->SetDefaultRevision("42"));
    provider->GetDefaultRevision(revision);
    EXPECT_EQ(revision, "42");

    AdvancedGetOptions options;
    options.name = "release-1";
    EXPECT_TRUE(provider->StorePendingConnection(options));
    AdvancedGetOptions loaded;
    bool present = false;
    // Starting at true proves that LoadPendingConnection itself wrote false.
    bool stale = true;
    EXPECT_TRUE(MakeProvider()->LoadPendingConnection(present, stale, loaded));  // process-wide
    EXPECT_TRUE(present);
    EXPECT_FALSE(stale);
    EXPECT_EQ(loaded.name, "release-1");
    EXPECT_TRUE(provider->ClearPendingConnection());
    // After the clear, a load reports the connection as absent.
    provider->LoadPendingConnection(present, stale, loaded);
    EXPECT_FALSE(present);
}

}  // namespace
}  // namespace harbrook::provider::testing
