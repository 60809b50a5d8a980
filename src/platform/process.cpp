/*
 * Starts child programs with posix_spawn and serves their standard streams. StartArgv gives each
 * stream a pipe or /dev/null, spawns, and keeps the parent's non-blocking pipe ends in a State
 * owned by the Process. Wait alternates CheckEnded, which collects the child with waitpid, and
 * PumpIo, which polls the pipes to write queued input and append output and errors to strings. A
 * Process destroyed while its child runs hands the pid to the Reaper, whose thread collects the
 * child later. FindProgram resolves a name the way a PATH search would, trying an optional folder
 * first.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/command_line.h"
#include "platform/unique_fd.h"

// The host's environment, handed unchanged to every child.
extern char** environ;

namespace harbrook::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Caps one read burst so that a child writing without pause cannot keep Wait
// from its next check.
constexpr std::size_t kReadChunk = 64 * 1024;
// One Drain call reads at most 16 × 64 KiB = 1 MiB before it returns.
constexpr int kChunksPerBurst = 16;
// After the child ends, each output stream gets at most 64 Drain calls, so at most 64 MiB more per
// stream.
constexpr int kFinalBursts = 64;

// Owns the file-action list, so it is destroyed on every return from StartArgv, the early error
// returns included.
class SpawnFileActions {
  public:
    SpawnFileActions() { posix_spawn_file_actions_init(&actions_); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* Get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
  public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    posix_spawnattr_t* Get() { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
};

std::string ErrnoText(int error) {
    char buffer[256];
    // This is the GNU strerror_r, which returns the text itself, in buffer or elsewhere. The text
    // is copied into the string before buffer goes away.
    return strerror_r(error, buffer, sizeof buffer);
}

// A null pointer means the caller wants no error text.
void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
}

// A pipe end meant for the child must not sit on 0, 1 or 2 (possible when the
// host closed its own standard streams), or one dup2 in the child would
// overwrite another stream's source before it is used.
bool MoveAboveStandardStreams(UniqueFd& fd) {
    if (fd.Get() > STDERR_FILENO) {
        return true;
    }
    // F_DUPFD_CLOEXEC takes the lowest free descriptor from 3 up and keeps close-on-exec on the
    // copy, which then replaces the low one in fd.
    const int moved = fcntl(fd.Get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved < 0) {
        return false;
    }
    fd = UniqueFd(moved);
    return true;
}

// Both ends are close-on-exec; the child's end reaches it only through dup2.
bool MakePipe(UniqueFd& readEnd, UniqueFd& writeEnd) {
    int fds[2];
    // Close-on-exec is set in the same call, so at no moment can another thread's exec inherit the
    // ends.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    readEnd = UniqueFd(fds[0]);
    writeEnd = UniqueFd(fds[1]);
    return true;
}

bool SetNonBlocking(const UniqueFd& fd) {
    const int flags = fcntl(fd.Get(), F_GETFL);
    // The other status flags are kept. This is applied to parent ends only, so that the reads and
    // writes in PumpIo return EAGAIN instead of blocking.
    return flags >= 0 && fcntl(fd.Get(), F_SETFL, flags | O_NONBLOCK) == 0;
}

// Writing to a pipe whose reader has gone raises SIGPIPE, which would end the
// host. The signal is blocked for this thread during the write and a SIGPIPE
// the write raised is taken back before the mask is restored.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    // sigpending covers signals pending for this thread and for the whole process.
    sigpending(&pending);
    // A SIGPIPE pending before this write was not raised by it, so it is left for normal delivery.
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    const ssize_t written = ::write(fd, data, size);
    const int error = errno;
    // The SIGPIPE from a failed write goes to this thread and stays pending while blocked. The
    // zero timeout takes it without waiting.
    if (written < 0 && error == EPIPE && !alreadyPending) {
        const timespec zero{};
        while (sigtimedwait(&pipeOnly, nullptr, &zero) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // The mask and signal calls above may overwrite errno, so the write's own error is put back
    // for the caller.
    errno = error;
    return written;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    // access checks the real user and group IDs. stat follows links, so a link to an executable
    // regular file passes.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// Collects children whose Process was destroyed while they ran. Its thread
// lives only while it has children to collect, and the library's unload stops
// and joins it, so no thread is left running code of an unloaded library;
// children still running at that point stay uncollected until the host ends.
class Reaper {
  public:
    static Reaper& Instance() {
        static Reaper reaper;
        return reaper;
    }

    // Takes the pid of a child not yet collected. Once the destructor has begun, the pid is
    // dropped and the child is never collected.
    void Adopt(pid_t pid) {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        children_.push_back(pid);
        // A running thread picks up the new pid on its next pass.
        if (running_) {
            return;
        }
        if (thread_.joinable()) {
            thread_.join();  // it has cleared running_ and is only returning
        }
        try {
            thread_ = std::thread([this] { Run(); });
            running_ = true;
        } catch (const std::system_error&) {
            // No thread now: the child waits in the list for the next adoption.
        }
    }

    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;

    // Runs when the static instance is destroyed. stopping_ and the notify cut Run's wait short,
    // and join waits for its last pass.
    ~Reaper() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    Reaper() = default;

    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_ && !children_.empty()) {
            // Wakes every 100 ms to poll, or at once when the destructor notifies. The lock is
            // released while waiting, so Adopt can add pids.
            wake_.wait_for(lock, std::chrono::milliseconds(100));
            // Each pass keeps only the pids that waitpid reports still running. WNOHANG keeps the
            // pass from blocking while it holds the lock.
            std::erase_if(children_, [](pid_t pid) {
                int status = 0;
                pid_t result;
                do {
                    result = waitpid(pid, &status, WNOHANG);
                } while (result < 0 && errno == EINTR);
                return result != 0;  // collected, or no longer ours to collect
            });
        }
        // Cleared under the lock, so Adopt sees either a live loop that will take its pid or a
        // finished thread to join and replace.
        running_ = false;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<pid_t> children_;
    std::thread thread_;
    bool running_ = false;
    bool stopping_ = false;
};

}  // namespace

// Everything a started child needs, kept behind a pointer that a moved Process carries with it.
// pid is -1 until the spawn succeeds, and status is set once the child has been collected.
struct Process::State {
    pid_t pid = -1;
    std::optional<ExitStatus> status;
    UniqueFd stdinFd;
    UniqueFd stdoutFd;
    UniqueFd stderrFd;
    std::string input;
    // How much of input has been written so far; the rest waits for the next POLLOUT.
    std::size_t inputWritten = 0;
    std::string output;
    std::string errors;

    // With empty input the loop never runs and the child's stdin is closed at once, so the child
    // reads end of file.
    void FeedInput() {
        while (stdinFd.Valid() && inputWritten < input.size()) {
            const std::size_t size = std::min(input.size() - inputWritten, kReadChunk);
            const ssize_t written =
                WriteWithoutSigpipe(stdinFd.Get(), input.data() + inputWritten, size);
            if (written > 0) {
                inputWritten += static_cast<std::size_t>(written);
            } else if (written < 0 && errno == EINTR) {
                continue;
            } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // The pipe is full: the descriptor and the remaining input are kept for the next
                // POLLOUT.
                return;
            } else {
                break;  // the child closed its input: the rest is dropped
            }
        }
        // Reached when everything is written or the pipe failed. Closing the write end gives the
        // child end of file, and the swap frees the buffer's memory.
        stdinFd.Reset();
        std::string().swap(input);
    }

    // Reads what is there now; true when more may follow at once.
    static bool Drain(UniqueFd& fd, std::string& sink) {
        char buffer[kReadChunk];
        // A retry after EINTR still counts against the 16 reads.
        for (int chunk = 0; chunk < kChunksPerBurst && fd.Valid(); ++chunk) {
            const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
            if (got > 0) {
                sink.append(buffer, static_cast<std::size_t>(got));
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return false;
            } else {
                fd.Reset();  // end of file, or a broken pipe
            }
        }
        // When the 16 reads are used up with the descriptor still open, true tells the caller that
        // more may be waiting.
        return fd.Valid();
    }

    // Serves the pipes for sliceMs milliseconds (0: only what is ready now).
    void PumpIo(uint32_t sliceMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(sliceMs);
        // The poll set is rebuilt each round, because FeedInput and Drain may have closed
        // descriptors.
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // A negative time left becomes 0, which makes the last round a non-blocking poll.
            const int waitMs = static_cast<int>(std::max<int64_t>(left.count(), 0));
            pollfd fds[3];
            nfds_t count = 0;
            UniqueFd* owners[3];
            for (UniqueFd* fd : {&stdinFd, &stdoutFd, &stderrFd}) {
                if (fd->Valid()) {
                    fds[count] =
                        pollfd{fd->Get(), fd == &stdinFd ? short(POLLOUT) : short(POLLIN), 0};
                    owners[count++] = fd;
                }
            }
            // With no descriptor left, poll just sleeps out the rest of the slice. revents also
            // reports POLLHUP and POLLERR, which lead to a read or write that closes the
            // descriptor.
            const int ready = poll(fds, count, waitMs);
            if (ready > 0) {
                for (nfds_t i = 0; i < count; ++i) {
                    if (fds[i].revents == 0) {
                        continue;
                    }
                    if (owners[i] == &stdinFd) {
                        FeedInput();
                    } else {
                        Drain(*owners[i], owners[i] == &stdoutFd ? output : errors);
                    }
                }
            }
            // The loop ends only after a round with no time left. sliceMs 0 gives exactly one
            // non-blocking round; otherwise rounds repeat until the deadline has passed.
            if (waitMs == 0) {
                return;
            }
        }
    }

    // True once the child has ended; then what it left in the pipes is read.
    bool CheckEnded() {
        // Once the child is collected, its pid is never waited on again, since the pid may have
        // been reused.
        if (status) {
            return true;
        }
        int raw = 0;
        pid_t result;
        do {
            result = waitpid(pid, &raw, WNOHANG);
        } while (result < 0 && errno == EINTR);
        // 0 means still running. Any other result, a waitpid failure included, marks the child
        // ended; on failure the status keeps its default fields.
        if (result == 0) {
            return false;
        }
        ExitStatus ended;
        if (result == pid && WIFEXITED(raw)) {
            ended.exited = true;
            ended.code = WEXITSTATUS(raw);
        } else if (result == pid && WIFSIGNALED(raw)) {
            ended.signal = WTERMSIG(raw);
        }
        status = ended;
        // A grandchild may still hold the pipes open and keep writing: take
        // what is there, within a bound.
        for (int burst = 0; burst < kFinalBursts && Drain(stdoutFd, output); ++burst) {
        }
        for (int burst = 0; burst < kFinalBursts && Drain(stderrFd, errors); ++burst) {
        }
        // All pipes are closed, so nothing more is read, and anything a grandchild writes later is
        // lost.
        stdinFd.Reset();
        stdoutFd.Reset();
        stderrFd.Reset();
        return true;
    }
};

Process::Process(std::unique_ptr<State> state) : state_(std::move(state)) {}

Process::Process(Process&& other) noexcept = default;

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // The child this object held is released, possibly to the Reaper, before it takes over the
        // other's.
        Release();
        state_ = std::move(other.state_);
    }
    return *this;
}

Process::~Process() {
    Release();
}

void Process::Release() {
    // CheckEnded collects a child that has already ended. One still running goes to the Reaper, so
    // it does not linger as a zombie.
    if (state_ && !state_->CheckEnded()) {
        Reaper::Instance().Adopt(state_->pid);
    }
    state_.reset();
}

std::optional<Process> Process::Start(std::string_view commandLine, const ProcessOptions& options,
                                      std::string* error) {
    // SplitCommandLine turns the text into arguments; from there on this is the same as StartArgv.
    return StartArgv(SplitCommandLine(commandLine), options, error);
}

std::optional<Process> Process::StartArgv(const std::vector<std::string>& arguments,
                                          const ProcessOptions& options, std::string* error) {
    if (arguments.empty() || arguments[0].empty()) {
        SetError(error, "no program to start");
        return std::nullopt;
    }
    const std::string& program = arguments[0];
    // posix_spawnp searches PATH for a name without '/'. A name with '/' is used as a path.
    const bool searchPath = program.find('/') == std::string::npos;
    std::string programPath = program;
    // Example: from /home/u, "bin/tool" with working folder /srv would name /srv/bin/tool after
    // the child's chdir; prefixing the current folder makes it /home/u/bin/tool.
    if (!searchPath && program[0] != '/' && !options.workingFolder.empty()) {
        // The child changes folder before exec; keep the name relative to ours.
        char cwd[4096];
        // A current folder path longer than the 4096-byte buffer makes getcwd fail.
        if (getcwd(cwd, sizeof cwd) == nullptr) {
            SetError(error, "cannot start " + program + ": " + ErrnoText(errno));
            return std::nullopt;
        }
        programPath = std::string(cwd) + "/" + program;
    }
    // The folder is checked before spawning, so the error names the folder and the cause.
    if (!options.workingFolder.empty()) {
        struct stat info {};
        if (stat(options.workingFolder.c_str(), &info) != 0) {
            SetError(error, "cannot use working folder " + options.workingFolder + ": " +
                                ErrnoText(errno));
            return std::nullopt;
        }
        if (!S_ISDIR(info.st_mode)) {
            SetError(error, "cannot use working folder " + options.workingFolder + ": " +
                                ErrnoText(ENOTDIR));
            return std::nullopt;
        }
    }

    auto state = std::make_unique<State>();
    SpawnFileActions actions;
    UniqueFd childEnds[3];
    const StreamMode modes[3] = {options.stdinMode, options.stdoutMode, options.stderrMode};
    UniqueFd* parentEnds[3] = {&state->stdinFd, &state->stdoutFd, &state->stderrFd};
    for (int stream = 0; stream < 3; ++stream) {
        if (modes[stream] == StreamMode::Pipe) {
            // For stdin the child reads and the parent writes, so the ends swap: childEnds[0] gets
            // the read end. For stdout and stderr the child gets the write end.
            const bool ok = stream == 0 ? MakePipe(childEnds[0], state->stdinFd)
                                        : MakePipe(*parentEnds[stream], childEnds[stream]);
            // Only child ends are moved above 2, and only parent ends are made non-blocking.
            if (!ok || !MoveAboveStandardStreams(childEnds[stream]) ||
                !SetNonBlocking(*parentEnds[stream])) {
                SetError(error, "cannot make a pipe: " + ErrnoText(errno));
                return std::nullopt;
            }
        }
    }
    for (int stream = 0; stream < 3; ++stream) {
        if (modes[stream] == StreamMode::Pipe) {
            // The dup2 copy at 0, 1 or 2 has no close-on-exec, so it survives exec, while the
            // original, which has close-on-exec, is closed.
            posix_spawn_file_actions_adddup2(actions.Get(), childEnds[stream].Get(), stream);
        } else if (modes[stream] == StreamMode::Null) {
            posix_spawn_file_actions_addopen(actions.Get(), stream, "/dev/null",
                                             stream == 0 ? O_RDONLY : O_WRONLY, 0);
        }
    }
    // File actions run in the order they were added. The dup2s and opens come before the closing
    // of every descriptor above 2, so no pipe end is closed before it is copied.
    if (!options.workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(actions.Get(), options.workingFolder.c_str());
    }
    // Descriptors the host opened without close-on-exec stay with the host.
    posix_spawn_file_actions_addclosefrom_np(actions.Get(), STDERR_FILENO + 1);

    // A host that ignores SIGPIPE, or a thread that blocks signals, must not
    // pass that on to a program that expects the defaults.
    SpawnAttributes attributes;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(attributes.Get(), &noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(attributes.Get(), &defaults);
    // Without these flags, the mask and the default set above are not applied.
    posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments) {
        // posix_spawn takes char* const[] but does not write through it, and the strings outlive
        // the call.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // The argument list must end with a null pointer.
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int result = searchPath ? posix_spawnp(&pid, programPath.c_str(), actions.Get(),
                                                 attributes.Get(), argv.data(), environ)
                                  : posix_spawn(&pid, programPath.c_str(), actions.Get(),
                                                attributes.Get(), argv.data(), environ);
    // posix_spawn returns the error number instead of setting errno, hence ErrnoText(result).
    if (result != 0) {
        SetError(error, "cannot start " + program + ": " + ErrnoText(result));
        return std::nullopt;
    }
    state->pid = pid;
    if (state->stdinFd.Valid()) {
        state->input = options.input;
        // Writes what the pipe takes now; the rest goes out during Wait. Empty input closes the
        // child's stdin at once.
        state->FeedInput();
    }
    return Process(std::move(state));
}

pid_t Process::Pid() const {
    return state_ ? state_->pid : -1;
}

// Asking may collect the child. After that, Status() is set and Kill refuses.
bool Process::Running() {
    return state_ && !state_->CheckEnded();
}

bool Process::Wait(uint32_t timeoutMs, const std::function<void()>& between) {
    if (!state_) {
        return true;
    }
    const auto start = Clock::now();
    const auto elapsedMs = [&] {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    };
    for (;;) {
        if (state_->CheckEnded()) {
            return true;
        }
        // Each slice is at most kPollIntervalMs and never runs past the timeout: with timeoutMs
        // 250 and 240 ms gone, the slice is at most 10 ms.
        uint64_t slice = kPollIntervalMs;
        if (timeoutMs != kInfinite) {
            const uint64_t elapsed = elapsedMs();
            slice = std::min<uint64_t>(slice, elapsed >= timeoutMs ? 0 : timeoutMs - elapsed);
        }
        state_->PumpIo(static_cast<uint32_t>(slice));
        if (state_->CheckEnded()) {
            return true;
        }
        // With timeoutMs 0 there is one check, one non-blocking pump, a second check, and then
        // false.
        if (timeoutMs != kInfinite && elapsedMs() >= timeoutMs) {
            return false;
        }
        // between runs once per slice, and only while the child is still running and time remains.
        if (between) {
            between();
        }
    }
}

std::optional<ExitStatus> Process::Status() const {
    // nullopt until the child has been collected, and also for a moved-from Process.
    return state_ ? state_->status : std::nullopt;
}

bool Process::Kill(int signal) {
    // Once collected, the pid may belong to someone else.
    if (!state_ || state_->status) {
        return false;
    }
    return ::kill(state_->pid, signal) == 0;
}

const std::string& Process::Output() const {
    // A moved-from Process answers an empty string that lives for the whole program.
    static const std::string empty;
    return state_ ? state_->output : empty;
}

const std::string& Process::Errors() const {
    static const std::string empty;
    return state_ ? state_->errors : empty;
}

std::string FindProgram(const std::string& name, const std::string& preferredFolder) {
    if (name.empty()) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        // A name with '/' is checked as given, relative to the current folder when not absolute,
        // and never searched for.
        return IsExecutableFile(name) ? name : std::string();
    }
    if (!preferredFolder.empty()) {
        std::string candidate = preferredFolder;
        if (candidate.back() != '/') {
            candidate += '/';
        }
        candidate += name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
    }
    std::string searchPath;
    if (const char* path = getenv("PATH")) {
        searchPath = path;
    } else {
        // PATH is unset, so confstr gives the system's default search path. size counts the
        // terminating NUL, which the last resize drops.
        const std::size_t size = confstr(_CS_PATH, nullptr, 0);
        searchPath.resize(size);
        confstr(_CS_PATH, searchPath.data(), size);
        searchPath.resize(size > 0 ? size - 1 : 0);
    }
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = searchPath.find(':', begin);
        // When end is npos, end - begin wraps around and substr takes the rest of the string.
        // Example: "/usr/bin::/bin" gives /usr/bin, then "." for the empty entry, then /bin.
        std::string folder = searchPath.substr(begin, end - begin);
        if (folder.empty()) {
            folder = ".";  // an empty entry is the current folder
        }
        // Candidates from an empty entry come back relative, such as "./tool".
        const std::string candidate = folder + "/" + name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string::npos) {
            return {};
        }
        begin = end + 1;
    }
}

}  // namespace harbrook::platform
