// svnserve over a data set's folder on a free loopback port, for as long as
// the object lives, and the login the benches use where the server wants one.

#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "bench_commands.h"
#include "platform/process.h"

namespace harbrook::bench {

inline constexpr char kBenchUser[] = "bench";
inline constexpr char kBenchPassword[] = "bench-secret";

class Server {
  public:
    explicit Server(const std::string& root) {
        port_ = FreePort();
        platform::ProcessOptions options;
        options.stdinMode = platform::StreamMode::Null;
        options.stdoutMode = platform::StreamMode::Null;
        options.stderrMode = platform::StreamMode::Null;
        process_ = platform::Process::StartArgv(
            {"svnserve", "-d", "--foreground", "--listen-host", "127.0.0.1", "--listen-port",
             std::to_string(port_), "-r", root},
            options);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    ~Server() {
        if (process_) {
            process_->Kill(SIGTERM);
            process_->Wait(10000);
        }
    }
    std::string Url() const { return "svn://127.0.0.1:" + std::to_string(port_) + "/repo"; }

  private:
    static int FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }

    int port_ = 0;
    std::optional<platform::Process> process_;
};

// A repository that lets only the bench's user write, and nobody read
// anonymously: every command over svn:// needs the login.
inline void RequireLogin(const std::string& repository) {
    Write(repository + "/conf/svnserve.conf",
          "[general]\nanon-access = none\nauth-access = write\npassword-db = passwd\n"
          "realm = harbrook-bench\n");
    Write(repository + "/conf/passwd",
          std::string("[users]\n") + kBenchUser + " = " + kBenchPassword + "\n");
}

// Stores the login for the server's realm in the Subversion configuration
// under HOME (the data set's own), in clear text, so that neither `svn` nor
// the library has anyone to ask: both find it there. The realm names the
// port, so each server of a run needs it once.
inline void StoreLogin(const std::string& home, const std::string& url) {
    const std::string config = home + "/.subversion";
    std::filesystem::create_directories(config);
    Write(config + "/config", "[auth]\npassword-stores =\n");
    Write(config + "/servers", "[global]\nstore-plaintext-passwords = yes\n");
    MustRead({"svn", "info", "--non-interactive", "--username", kBenchUser, "--password",
              kBenchPassword, url});
}

}  // namespace harbrook::bench
