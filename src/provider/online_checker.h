#pragma once

// The process-wide online checker: a thread of its own that, about once a
// minute, asks the repository of every authenticated project session whether
// it answers, and writes the answers into the session records' online flags.
// The checker makes a client object of its own for each round, never
// prompts, and is silent about failures: a repository that does not answer
// only lowers the flag.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace harbrook::provider {

class OnlineChecker {
  public:
    // What the thread shares with this object; the thread keeps it alive.
    struct Shared;

    // Starts the thread; throws std::system_error when it cannot be made.
    OnlineChecker();
    // Stops the thread if Stop has not.
    ~OnlineChecker();
    OnlineChecker(const OnlineChecker&) = delete;
    OnlineChecker& operator=(const OnlineChecker&) = delete;

    // Asks the thread to end: from the moment it returns the thread reads
    // and writes no session record, and a round in progress stores nothing.
    // Waits at most kStopWaitMs for the thread; a thread still inside a probe
    // then (a server that accepts and never answers holds a read for ever)
    // is left to end on its own, owning all it uses, with the module of its
    // code kept in memory. Call it without ProviderLock(): the thread takes
    // it to read and write sessions.
    void Stop();

    static constexpr uint32_t kStopWaitMs = 500;

  private:
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

// Whether the "AUTOONLINE" value lets the checker probe: only "1", and a
// missing or empty value counts as "1".
bool AutoOnlineAllowsChecks(const std::optional<std::string>& value);

namespace testing {

// A check runs once more than `rounds` rounds of 100 ms have passed since the
// previous one (600 unless a test says otherwise: about every 60.2 s). Read
// by running checkers at every round.
void SetOnlineCheckerRounds(int rounds);

// Checks completed in this process, including those "AUTOONLINE" turned
// away; a round cut short by a stop is not counted.
int64_t OnlineChecksMade();

// Stops in progress: the stop is asked for and its wait has not ended.
int OnlineCheckersStopping();

// Threads a stop left inside a probe that have not ended yet.
int OnlineCheckersLeftRunning();

// Checkers started while this is on go without a client of their own, as
// when the component cannot make one.
void SetCheckerClientFails(bool fails);

}  // namespace testing
}  // namespace harbrook::provider
