#pragma once

// The process-wide online checker: a thread of its own that, about once a
// minute, asks the repository of every authenticated project session whether
// it answers, and writes the answers into the session records' online flags.
// The checker uses a client object of its own, never prompts, and is silent
// about failures: a repository that does not answer only lowers the flag.

#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "platform/sync.h"

namespace harbrook::provider {

class OnlineChecker {
  public:
    // Starts the thread; throws std::system_error when it cannot be made.
    OnlineChecker();
    // Stops the thread if Stop has not.
    ~OnlineChecker();
    OnlineChecker(const OnlineChecker&) = delete;
    OnlineChecker& operator=(const OnlineChecker&) = delete;

    // Asks the thread to end and waits for it without limit. A round in
    // progress ends after the probe it is in and stores nothing. Call it
    // without ProviderLock(): the thread takes it to read and write sessions.
    void Stop();

  private:
    platform::Event stop_{platform::Event::Reset::Auto};
    platform::Event finished_{platform::Event::Reset::Auto};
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

// Checkers asked to stop (their stop event already set) that have not ended.
int OnlineCheckersStopping();

// Checkers started while this is on go without a client of their own, as
// when the component cannot make one.
void SetCheckerClientFails(bool fails);

}  // namespace testing
}  // namespace harbrook::provider
