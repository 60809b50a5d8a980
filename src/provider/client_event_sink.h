#pragma once

// The object a provider subscribes to its client's events with. It forwards
// each event to the provider's handler and swallows whatever the handler
// throws, so that nothing unwinds through the client.

#include <atomic>

#include "platform/com_object.h"
#include "provider/client/svn_events.h"
#include "provider/client_event_handler.h"

namespace harbrook::provider {

class CClientEventSink final : public platform::ComObject<client::ISvnClientEvents> {
  public:
    explicit CClientEventSink(IClientEventHandler* handler) : handler_(handler) {}

    // Stops forwarding: the handler is going away while the client may still
    // hold this sink.
    void Disconnect() { handler_.store(nullptr); }

    void Idle(platform::IUnknown* client) override;
    void WcNotify(client::ISvnNotify* notification) override;
    void WcProgress(int32_t done, int32_t total) override;

  private:
    std::atomic<IClientEventHandler*> handler_;
};

}  // namespace harbrook::provider
