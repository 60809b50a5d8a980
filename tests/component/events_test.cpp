// Events during calls: notifications with their numbering, transfer progress,
// the idle check that lets a handler cancel, and subscription by cookie.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "svn_sandbox.h"
#include "svnserve_fixture.h"
#include "test_sinks.h"

namespace harbrook::component::testing {
namespace {

// A dump with `revisions` revisions, each changing one file: loading it is
// far quicker than committing that many times.
std::string DumpWithRevisions(int revisions) {
    // Writes each property as a length line followed by its text, and ends the block with
    // PROPS-END: svn:log gives "K 7\nsvn:log\n".
    const auto props = [](const std::vector<std::pair<std::string, std::string>>& pairs) {
        std::string block;
        for (const auto& [key, value] : pairs) {
            block += "K " + std::to_string(key.size()) + "\n" + key + "\n";
            block += "V " + std::to_string(value.size()) + "\n" + value + "\n";
        }
        return block + "PROPS-END\n";
    };
    std::string dump = "SVN-fs-dump-format-version: 2\n\n";
    const std::string date = "2024-01-01T00:00:00.000000Z";
    // Revision 0 carries only a date property, and with no text its property and content lengths
    // are equal.
    const std::string zero = props({{"svn:date", date}});
    dump += "Revision-number: 0\nProp-content-length: " + std::to_string(zero.size()) +
            "\nContent-length: " + std::to_string(zero.size()) + "\n\n" + zero + "\n";
    for (int r = 1; r <= revisions; ++r) {
        const std::string revision = props({{"svn:log", "change " + std::to_string(r)},
                                            {"svn:author", "dumper"},
                                            {"svn:date", date}});
        dump += "Revision-number: " + std::to_string(r) +
                "\nProp-content-length: " + std::to_string(revision.size()) +
                "\nContent-length: " + std::to_string(revision.size()) + "\n\n" + revision + "\n";
        const std::string text = "version " + std::to_string(r) + "\n";
        // Only the add in revision 1 carries a node property block, which is empty; later changes
        // declare a text length only.
        const std::string nodeProps = r == 1 ? props({}) : std::string();
        dump += "Node-path: file.txt\nNode-kind: file\nNode-action: ";
        dump += r == 1 ? "add\n" : "change\n";
        if (r == 1) dump += "Prop-content-length: " + std::to_string(nodeProps.size()) + "\n";
        // Content-length is the sum of property and text sizes: in revision 1, "PROPS-END\n" (10)
        // plus "version 1\n" (10) gives 20.
        dump += "Text-content-length: " + std::to_string(text.size()) +
                "\nContent-length: " + std::to_string(nodeProps.size() + text.size()) + "\n\n" +
                nodeProps + text + "\n\n";
    }
    return dump;
}

class Events : public SvnSandbox {
  protected:
    // Attaches a new RecordingSink to the client's event connection point; the cookie from Advise
    // is written out only when a pointer is passed.
    ComPtr<RecordingSink> Subscribe(client::ISvnClient* client, uint32_t* cookie = nullptr) {
        auto sink = platform::MakeComObject<RecordingSink>();
        const auto point = ComPtr<client::ISvnClient>(client)
                               .As<client::IConnectionPointContainer>()
                               ->FindConnectionPoint(client::ISvnClientEvents::kIid);
        const uint32_t made = point->Advise(static_cast<client::ISvnClientEvents*>(sink.Get()));
        if (cookie) *cookie = made;
        return sink;
    }
};

TEST_F(Events, ACheckoutNotifiesEveryItemWithTheSharedNumbering) {
    CommitFiles({{"trunk/a.txt", "a\n"}, {"trunk/b.txt", "b\n"}});
    const auto client = MakeClient();
    const auto sink = Subscribe(client.Get());
    const std::string folder = Root() + "/wc";
    // The path list holds the source URL first and then the target folder.
    client->Checkout(Paths({Url("trunk"), folder}).Get(), "HEAD", "", false, false);

    std::set<std::string> added;
    bool completed = false;
    for (const auto& n : sink->notifications) {
        EXPECT_FALSE(n.hasError) << n.path;
        if (n.action == client::kNotifyUpdateAdd) {
            added.insert(n.path);
            EXPECT_EQ(n.kind, client::kNodeFile) << n.path;
        }
        if (n.action == client::kNotifyUpdateCompleted) {
            completed = true;
            EXPECT_EQ(n.revision, HeadRevision());
        }
    }
    EXPECT_EQ(added, (std::set<std::string>{folder + "/a.txt", folder + "/b.txt"}));
    EXPECT_TRUE(completed);
    // The idle check ran at least once during the checkout.
    EXPECT_GT(sink->idles, 0);
}

TEST_F(Events, TransfersOverTheNetworkReportProgress) {
    // Content that does not compress, so that the bytes on the wire are many.
    std::string noise(200000, '\0');
    // Steps a linear congruential state and keeps the top byte of each step, so the 200000 bytes
    // do not compress.
    uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    CommitFiles({{"trunk/big.bin", noise}});
    // The repository is served over the network with svnserve and read with a user and password,
    // so the transfer reports progress.
    SvnServe server(Root(), RepositoryPath());
    ASSERT_TRUE(server.Start());
    const auto client = ClientAs(kAlice, kAlicePassword);
    const auto sink = Subscribe(client.Get());
    client->Checkout(Paths({server.Url("repo/trunk"), Root() + "/wc"}).Get(), "HEAD", "", false,
                     false);
    ASSERT_FALSE(sink->progress.empty());
    // The last count reaches at least the file size, and the sort check requires that counts never
    // go down.
    EXPECT_GE(sink->progress.back().first, 200000);
    EXPECT_TRUE(std::is_sorted(sink->progress.begin(), sink->progress.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    for (const auto& [done, total] : sink->progress) EXPECT_EQ(total, 0) << "the total is unknown";
}

TEST_F(Events, CancelFromAnIdleHandlerStopsALongLog) {
    // Loads 400 revisions through the standard input of svnadmin load.
    const RunResult loaded =
        RunProgram({"svnadmin", "load", "-q", RepositoryPath()}, DumpWithRevisions(400));
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    const auto client = MakeClient();
    const auto sink = Subscribe(client.Get());
    // The handler reaches the client through the source passed to it and cancels the call in
    // progress.
    sink->onIdle = [](platform::IUnknown* source) {
        ComPtr<platform::IUnknown>(source).As<client::ISvnClient>()->Cancel();
    };
    EXPECT_EQ(FailureOf([&] {
                  client->Log(Paths({RepositoryUrl()}).Get(), "HEAD", "0", 0, true, false);
              }),
              client::kCancelled);
    // There was exactly one idle call, so the log stopped at the first one.
    EXPECT_EQ(sink->idles, 1);

    // The cancel belonged to that call.
    sink->onIdle = nullptr;
    // The next call runs to the end, so the cancel did not carry over to it.
    EXPECT_EQ(client->Log(Paths({RepositoryUrl()}).Get(), "HEAD", "0", 0, false, false)->Count(),
              401);  // revisions 0 to 400
}

TEST_F(Events, SinksSubscribeAndLeaveByCookie) {
    CommitFiles({{"a.txt", "a\n"}});
    const auto client = MakeClient();
    uint32_t first = 0;
    uint32_t second = 0;
    const auto kept = Subscribe(client.Get(), &first);
    const auto dropped = Subscribe(client.Get(), &second);
    // Each subscription gets its own cookie; a cookie never handed out and one already removed
    // both fail.
    EXPECT_NE(first, second);
    const auto point = client.As<client::IConnectionPoint>();
    EXPECT_EQ(FailureOf([&] { point->Unadvise(first + second + 10); }),
              client::CONNECT_E_NOCONNECTION);
    point->Unadvise(second);
    EXPECT_EQ(FailureOf([&] { point->Unadvise(second); }), client::CONNECT_E_NOCONNECTION);
    // Only the sink still subscribed receives idle calls during Cat.
    client->Cat(Url("a.txt"), "", "HEAD");
    EXPECT_GT(kept->idles, 0);
    EXPECT_EQ(dropped->idles, 0);

    const auto notASink = Paths({});
    // An object that is not an events sink cannot subscribe, and asking for a point for a
    // non-event interface finds none.
    EXPECT_EQ(FailureOf([&] { point->Advise(notASink.Get()); }), client::CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(FailureOf([&] {
                  client.As<client::IConnectionPointContainer>()->FindConnectionPoint(
                      client::ISvnClient::kIid);
              }),
              client::CONNECT_E_NOCONNECTION);
}

TEST_F(Events, AHandlerCannotReenterTheCallAndItsFailuresStayItsOwn) {
    CommitFiles({{"a.txt", "a\n"}});
    auto client = MakeClient();
    const auto sink = Subscribe(client.Get());
    std::vector<platform::HResult> nested;
    // Every nested call inside the handler fails with E_UNEXPECTED; the handler then throws, yet
    // the outer Cat still returns the content.
    sink->onIdle = [&](platform::IUnknown*) {
        nested.push_back(FailureOf([&] { client->Cat(Url("a.txt"), "", "HEAD"); }));
        nested.push_back(FailureOf([&] { client->UseAuth(0); }));
        nested.push_back(
            FailureOf([&] { client->SetOption(client::kOptionDefaultUser, std::string("x")); }));
        throw std::runtime_error("the handler fails");
    };
    EXPECT_EQ(client->Cat(Url("a.txt"), "", "HEAD"), "a\n");
    EXPECT_EQ(nested, std::vector<platform::HResult>(3, platform::E_UNEXPECTED));

    // The last reference may go while the object is in a call.
    client::ISvnClient* raw = client.Get();
    // The handler drops the last reference during the call; the call through the raw pointer still
    // completes, and client is empty afterwards.
    sink->onIdle = [&](platform::IUnknown*) { client.Reset(); };
    EXPECT_EQ(raw->Cat(Url("a.txt"), "", "HEAD"), "a\n");
    EXPECT_FALSE(client);
}

}  // namespace
}  // namespace harbrook::component::testing
