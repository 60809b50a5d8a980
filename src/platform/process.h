#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::platform {

// How a child ended. A child reaped by someone else (the host waited for it,
// or ignores SIGCHLD) has ended with neither flag set and no signal.
struct ExitStatus {
    bool exited = false;  // ended through exit(); code holds the exit code
    int code = 0;
    int signal = 0;  // the signal that ended it when it did not exit
};

// What one standard stream of the child is connected to.
enum class StreamMode {
    Inherit,  // the caller's own stream
    Pipe,     // stdin: ProcessOptions::input is written, then closed; stdout/stderr: captured
    Null,     // /dev/null
};

struct ProcessOptions {
    std::string workingFolder;  // empty: the caller's current folder
    StreamMode stdinMode = StreamMode::Inherit;
    std::string input;  // written to the child's stdin when stdinMode is Pipe
    StreamMode stdoutMode = StreamMode::Inherit;
    StreamMode stderrMode = StreamMode::Inherit;
};

// A started child program. The program is started directly, never through a
// shell, so nothing in an argument is interpreted. The child gets only its
// three standard streams; every other descriptor is closed in it.
//
// Destroying a Process neither waits for the child nor kills it (a viewer
// outlives the call that started it): a child still running is handed to a
// process-wide reaper that collects it when it ends.
class Process {
  public:
    static constexpr uint32_t kInfinite = 0xFFFFFFFFu;
    static constexpr uint32_t kPollIntervalMs = 25;

    // Starts the program named by the first argument of the command line (see
    // SplitCommandLine). A program name without a slash is looked for on PATH;
    // a relative name with a slash is taken from the caller's current folder,
    // not from the working folder. On failure answers nothing and, when
    // error is given, says why.
    static std::optional<Process> Start(std::string_view commandLine,
                                        const ProcessOptions& options = {},
                                        std::string* error = nullptr);
    static std::optional<Process> StartArgv(const std::vector<std::string>& arguments,
                                            const ProcessOptions& options = {},
                                            std::string* error = nullptr);

    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // -1 for a moved-from Process.
    pid_t Pid() const;

    // Whether the child still runs; collects it when it has ended.
    bool Running();

    // Waits at most timeoutMs milliseconds (kInfinite: until it ends) for the
    // child, checking it every kPollIntervalMs. Meanwhile the pipes are served
    // (input written, output read) so a chatty child never blocks on them, and
    // between two checks `between` runs (the caller pumps its messages there).
    // True when the child has ended.
    bool Wait(uint32_t timeoutMs, const std::function<void()>& between = {});

    // How the child ended; nothing while it runs.
    std::optional<ExitStatus> Status() const;

    // Sends the signal to the child while it has not been collected.
    bool Kill(int signal = SIGKILL);

    // What the child wrote to piped stdout and stderr so far.
    const std::string& Output() const;
    const std::string& Errors() const;

  private:
    struct State;
    explicit Process(std::unique_ptr<State> state);
    void Release();

    std::unique_ptr<State> state_;
};

// The program `name` in preferredFolder when it is there and executable, else
// the first executable of that name on PATH, else empty. A name with a slash
// is not searched: it is answered when it is executable.
std::string FindProgram(const std::string& name, const std::string& preferredFolder);

}  // namespace harbrook::platform
