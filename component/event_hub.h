#pragma once

// The sinks subscribed to one client object and the delivery of its events.

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "provider/client/svn_events.h"

namespace harbrook::component {

class EventHub {
  public:
    uint32_t Advise(platform::IUnknown* sink);
    void Unadvise(uint32_t cookie);
    bool HasSinks();

    // Each sink in subscription order; what a handler throws is swallowed,
    // and a handler may subscribe or unsubscribe while an event is delivered.
    void Idle(platform::IUnknown* client) noexcept;
    void WcNotify(client::ISvnNotify* notification) noexcept;
    void WcProgress(int32_t done, int32_t total) noexcept;

  private:
    using Sinks = std::vector<std::pair<uint32_t, platform::ComPtr<client::ISvnClientEvents>>>;
    Sinks Snapshot();
    template <class Action>
    void Deliver(Action&& deliver) noexcept;

    std::mutex mutex_;
    Sinks sinks_;
    uint32_t nextCookie_ = 1;
};

}  // namespace harbrook::component
