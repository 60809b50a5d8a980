#pragma once

// svnserve on 127.0.0.1 for one test: a free port, a repository root with
// anonymous access refused and two users who may write.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "svn_sandbox.h"

namespace harbrook::component::testing {

// A port on 127.0.0.1 that nothing listens on at the moment.
inline int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

// Waits (at most 20 s) until the started server accepts connections on the port.
inline bool WaitUntilListening(platform::Process& server, int port) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!server.Running()) return false;
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        const bool connected =
            connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (connected) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

inline constexpr char kAlice[] = "alice";
inline constexpr char kAlicePassword[] = "alice-secret";
inline constexpr char kBob[] = "bob";
inline constexpr char kBobPassword[] = "bob-secret";
inline constexpr char kRealmName[] = "harbrook-test";

class SvnServe {
  public:
    // Serves the repositories in `root`; `repository` is one of them, whose
    // configuration gets the access rules.
    SvnServe(std::string root, const std::string& repository) : root_(std::move(root)) {
        WriteFile(repository + "/conf/svnserve.conf",
                  std::string("[general]\nanon-access = none\nauth-access = write\n"
                              "password-db = passwd\nrealm = ") +
                      kRealmName + "\n");
        WriteFile(repository + "/conf/passwd", std::string("[users]\n") + kAlice + " = " +
                                                   kAlicePassword + "\n" + kBob + " = " +
                                                   kBobPassword + "\n");
    }
    ~SvnServe() { Stop(); }
    SvnServe(const SvnServe&) = delete;
    SvnServe& operator=(const SvnServe&) = delete;

    // Starts the server and waits until it accepts connections.
    bool Start() {
        for (int attempt = 0; attempt < 5 && !process_; ++attempt) {
            port_ = FreeLoopbackPort();
            if (port_ == 0) continue;
            if (Launch()) return true;
            Stop();  // the port was taken in between; try another
        }
        return false;
    }

    // Starts the stopped server again on the port it had, so that the URLs
    // handed out before still reach it. Retries for up to 20 s while the
    // port is not free yet.
    bool Restart() {
        if (process_ || port_ == 0) return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Launch()) return true;
            Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void Stop() {
        if (!process_) return;
        process_->Kill(SIGTERM);
        if (!process_->Wait(10000)) {
            process_->Kill(SIGKILL);
            process_->Wait(10000);
        }
        process_.reset();
    }

    std::string Url(const std::string& below) const {
        return "svn://127.0.0.1:" + std::to_string(port_) + "/" + below;
    }
    // The realm as Subversion shows it in a login prompt.
    std::string Realm() const {
        return "<svn://127.0.0.1:" + std::to_string(port_) + "> " + kRealmName;
    }

  private:
    // Starts svnserve on port_ and waits until it accepts connections.
    bool Launch() {
        platform::ProcessOptions options;
        options.stdinMode = platform::StreamMode::Null;
        options.stdoutMode = platform::StreamMode::Null;
        options.stderrMode = platform::StreamMode::Null;
        process_ = platform::Process::StartArgv(
            {"svnserve", "-d", "--foreground", "--listen-host", "127.0.0.1", "--listen-port",
             std::to_string(port_), "-r", root_},
            options);
        return process_ && WaitUntilListening(*process_, port_);
    }

    std::string root_;
    int port_ = 0;
    std::optional<platform::Process> process_;
};

// `svn` over the server as one of the users.
inline std::string SvnAs(const char* user, const char* password, std::vector<std::string> arguments,
                         const std::string& folder = {}) {
    arguments.insert(arguments.begin(),
                     {"--username", user, "--password", password, "--no-auth-cache"});
    return Svn(std::move(arguments), folder);
}

}  // namespace harbrook::component::testing

#include "test_sinks.h"

namespace harbrook::component::testing {

// A client logged in as `user` through a prompt that always answers so.
inline ComPtr<client::ISvnClient> ClientAs(const char* user, const char* password,
                                           ComPtr<ScriptedPromptUi>* uiOut = nullptr) {
    auto client = MakeClient();
    client->SetOption(client::kOptionInteractive, true);
    client->SetOption(client::kOptionNoCredentialCache, true);
    const int32_t cookie = client->UseAuth(0);
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    ui->always = LoginAnswer{true, user, password, false};
    auto prompt = Create<client::ISvnAuthPrompt>(client::kSvnAuthPromptClass);
    prompt->SetUi(ui.Get());
    prompt->Bind(cookie);
    if (uiOut) *uiOut = ui;
    return client;
}

}  // namespace harbrook::component::testing
