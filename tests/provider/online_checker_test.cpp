// The online checker thread: it refreshes the online flags of authenticated
// sessions against svnserve stopped and started again, obeys "AUTOONLINE",
// and lets the last provider go at once while a probe hangs, the thread left
// in the probe writing nothing.

#include "provider/online_checker.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "infra/setting_names.h"
#include "infra/settings.h"
#include "platform/registry_store.h"
#include "platform/tick.h"
#include "platform/unique_fd.h"
#include "provider/checker_hooks.h"
#include "provider/login_dialog.h"
#include "provider/probe_url.h"
#include "provider/session_table.h"
#include "ui/user_action.h"
#include "urls_repository_fixture.h"

namespace harbrook::provider::testing {
namespace {

// Polls for at most `limit`.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool OnlineFlag(const std::string& url) {
    const std::lock_guard guard(ProviderLock());
    const CProjectSession* session = FindSession(url);
    EXPECT_NE(session, nullptr) << url;
    return session != nullptr && session->online;
}

// Waits until the checkers have completed `count` more checks.
bool WaitForChecks(int64_t count) {
    const int64_t target = OnlineChecksMade() + count;
    return WaitFor([&] { return OnlineChecksMade() >= target; });
}

class CheckerThread : public RepositoryTest {
  protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        // A check every 200 ms instead of every minute.
        SetOnlineCheckerRounds(0);
    }
    void TearDown() override {
        SetOnlineCheckerRounds(600);
        RepositoryTest::TearDown();
    }

    static void SetAutoOnline(const char* value) {
        ASSERT_TRUE(platform::RegSetText(platform::Hive::CurrentUser,
                                         "Software\\Vestrel Software\\Harbrook\\SVN", "AUTOONLINE",
                                         value));
    }
};

TEST_F(CheckerThread, FlipsTheFlagsOfAuthenticatedSessionsBothWays) {
    SvnServe& server = StartServer();
    const ProviderPtr provider = MakeProvider();
    // Stored with its blank and its non-ASCII letter, probed escaped.
    const std::string spaced = ServerUrl("my folder ä");
    const std::string spacedCopy = Folder() + "/wc space";
    provider->SetProject(&spacedCopy, spaced);
    const std::string project = ServerUrl("Project");
    const std::string wc = WorkingCopy();
    provider->SetProject(&wc, project);
    ASSERT_GT(SessionCookie(spaced), 0);
    ASSERT_GT(SessionCookie(project), 0);
    // A record nobody has authenticated for is left alone.
    const std::string unauthenticated = ServerUrl("Other");
    {
        const std::lock_guard guard(ProviderLock());
        OpenSession(unauthenticated, "", platform::TickCount()).online = false;
    }

    server.Stop();
    EXPECT_TRUE(WaitFor([&] { return !OnlineFlag(project) && !OnlineFlag(spaced); }));
    ASSERT_TRUE(server.Restart());
    EXPECT_TRUE(WaitFor([&] { return OnlineFlag(project) && OnlineFlag(spaced); }));
    // The round that found the server back did not probe it.
    EXPECT_FALSE(OnlineFlag(unauthenticated));
}

TEST_F(CheckerThread, SwitchedOffItLeavesTheRememberedAnswerToForcedChecks) {
    SetAutoOnline("0");
    SvnServe& server = StartServer();
    const ProviderPtr provider = MakeProvider();
    const std::string project = ServerUrl("Project");
    const std::string wc = WorkingCopy();
    provider->SetProject(&wc, project);
    ASSERT_GT(SessionCookie(project), 0);

    provider->BeginOperation();
    server.Stop();
    EXPECT_FALSE(provider->IsProjectsOnline(true, ""));
    ASSERT_TRUE(server.Restart());
    ASSERT_TRUE(WaitForChecks(2));
    EXPECT_FALSE(OnlineFlag(project));
    EXPECT_FALSE(provider->IsProjectsOnline(false, ""));

    EXPECT_TRUE(provider->IsProjectsOnline(true, ""));
    server.Stop();
    ASSERT_TRUE(WaitForChecks(2));
    EXPECT_TRUE(OnlineFlag(project));
    EXPECT_TRUE(provider->IsProjectsOnline(false, ""));
    provider->EndOperation();
}

// A checker whose client could not be made learns nothing and says nothing:
// the projects keep the answers of their last real checks.
TEST_F(CheckerThread, WithoutAClientTheFlagsKeepTheirAnswers) {
    SetCheckerClientFails(true);
    StartServer();
    const ProviderPtr provider = MakeProvider();
    SetCheckerClientFails(false);
    const std::string project = ServerUrl("Project");
    const std::string wc = WorkingCopy();
    provider->SetProject(&wc, project);
    ASSERT_GT(SessionCookie(project), 0);
    ASSERT_TRUE(OnlineFlag(project));
    ASSERT_TRUE(WaitForChecks(2));
    EXPECT_TRUE(OnlineFlag(project));
}

// Without the credential cache the context remembers no login the checker
// could use; a server that asks for one has still answered.
TEST_F(CheckerThread, AServerThatWantsALoginTheCheckerCannotGiveAnswers) {
    ASSERT_TRUE(infra::SetSetting(infra::settings::kNotUseAuthCache.name, "1"));
    SvnServe& server = StartServer(true);
    Host().OnDialog(ui::DialogMatch{kLoginDialogId, {}},
                    {ui::UserAction::Type(kLoginPassword, component::testing::kAlicePassword),
                     ui::UserAction::Ok()},
                    true);
    const ProviderPtr provider = MakeProvider();
    provider->SetUserName(component::testing::kAlice);
    const std::string project = ServerUrl("Project");
    const std::string wc = WorkingCopy();
    provider->SetProject(&wc, project);
    ASSERT_TRUE(provider->IsRootOnline(project));

    ASSERT_TRUE(WaitForChecks(2));
    EXPECT_TRUE(OnlineFlag(project));
    server.Stop();
    EXPECT_TRUE(WaitFor([&] { return !OnlineFlag(project); }));
}

// Accepts connections and never says a word: a probe of it waits until the
// test hangs up.
class SilentServer {
  public:
    SilentServer() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(listener_.Get(), 4) == 0 &&
            getsockname(listener_.Get(), reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }

    std::string Url() const { return "svn://127.0.0.1:" + std::to_string(port_) + "/repo"; }
    bool Listening() const { return port_ != 0; }

    // Waits at most 20 s for a client.
    bool AcceptOne() {
        pollfd waiting{listener_.Get(), POLLIN, 0};
        if (poll(&waiting, 1, 20000) != 1) {
            return false;
        }
        connection_.Reset(accept(listener_.Get(), nullptr, nullptr));
        return connection_.Valid();
    }
    void HangUp() { connection_.Reset(); }

    // Whether a thread of this process is blocked reading from a connection
    // to this server: past the cancel check that comes before every read.
    bool ClientWaitsInRead() const {
        DIR* tasks = opendir("/proc/self/task");
        if (tasks == nullptr) {
            return false;
        }
        bool waits = false;
        while (const dirent* task = readdir(tasks)) {
            std::ifstream file(std::string("/proc/self/task/") + task->d_name + "/syscall");
            long number = -1;
            std::string fd;
            if (!(file >> number >> fd) || (number != SYS_read && number != SYS_recvfrom)) {
                continue;
            }
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            const int descriptor = static_cast<int>(std::stol(fd, nullptr, 16));
            if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
                peer.sin_family == AF_INET && ntohs(peer.sin_port) == port_) {
                waits = true;
            }
        }
        closedir(tasks);
        return waits;
    }

  private:
    platform::UniqueFd listener_;
    platform::UniqueFd connection_;
    int port_ = 0;
};

// A probe of a server that accepts and never answers waits in a read that no
// cancel reaches. The release of the last provider does not wait for it: it
// returns at once, empties the tables, and the thread left in the probe
// writes nothing when the probe fails later.
TEST_F(CheckerThread, TheLastProviderGoingWhileAProbeHangsReturnsAtOnce) {
    SilentServer silent;
    ASSERT_TRUE(silent.Listening());
    std::optional<ProviderPtr> last = MakeProvider();
    const std::string wc = WorkingCopy();
    (*last)->SetProject(&wc, silent.Url());
    ASSERT_GT(SessionCookie(silent.Url()), 0);
    ASSERT_TRUE(silent.AcceptOne());
    // A release before the probe reaches its read would end it by a cancel.
    ASSERT_TRUE(WaitFor([&] { return silent.ClientWaitsInRead(); }));

    std::atomic<bool> released{false};
    std::chrono::steady_clock::duration took{};
    std::thread releasing([&] {
        const auto start = std::chrono::steady_clock::now();
        last.reset();
        took = std::chrono::steady_clock::now() - start;
        released = true;
    });
    const bool inTime = WaitFor([&] { return released.load(); }, std::chrono::seconds(3));
    if (!inTime) {
        silent.HangUp();  // lets a release that waits for the probe end the test
    }
    releasing.join();
    ASSERT_TRUE(inTime);
    EXPECT_LT(took, std::chrono::milliseconds(1500));
    EXPECT_EQ(LiveProviderCount(), 0);
    EXPECT_EQ(SessionCount(), 0u);
    EXPECT_EQ(OnlineCheckersLeftRunning(), 1);

    // A newcomer opens the project again; its own checker does not check
    // during the test. The probe left running fails now: if its round went
    // on it would store "offline".
    SetOnlineCheckerRounds(1000000);
    const ProviderPtr newcomer = MakeProvider();
    newcomer->SetProject(&wc, silent.Url());
    silent.HangUp();
    EXPECT_TRUE(WaitFor([] { return OnlineCheckersLeftRunning() == 0; }));
    EXPECT_TRUE(OnlineFlag(silent.Url()));
}

TEST(OnlineCheckerRules, OnlyAutoOnlineOneOrNothingAllowsChecks) {
    struct Case {
        std::optional<std::string> value;
        bool allowed;
    };
    const Case cases[] = {{std::nullopt, true}, {"", true},    {"1", true},
                          {"0", false},         {" 1", false}, {"true", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(AutoOnlineAllowsChecks(c.value), c.allowed) << c.value.value_or("(missing)");
    }
}

TEST(OnlineCheckerRules, ProbedUrlsAreEscapedAsABrowserSendsThem) {
    struct Case {
        const char* stored;
        const char* probed;
    };
    const Case cases[] = {
        {"svn://host/repo/my folder \xC3\xA4", "svn://host/repo/my%20folder%20%C3%A4"},
        {"svn://host/a%20b/c", "svn://host/a%20b/c"},        // escapes stay
        {"svn://host/a/../b/./c", "svn://host/a/../b/./c"},  // nothing collapsed
        {"file:///srv/repo\\sub\\x", "file:///srv/repo/sub/x"},
        {"http://h/<a>{b}\"`\x7F", "http://h/%3Ca%3E%7Bb%7D%22%60%7F"},
        {"http://h/a b?q=x y#f g", "http://h/a%20b?q=x y#f g"},  // query and fragment kept
        {"http://h/p#x y", "http://h/p#x y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProbeUrlFor(c.stored), c.probed) << c.stored;
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
