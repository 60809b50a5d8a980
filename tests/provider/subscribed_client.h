#pragma once

// A client of the tests' own whose events reach a provider's handler, as the
// provider's own client's do: made and subscribed at once, unsubscribed and
// released when it goes.

#include "platform/com_factory.h"
#include "platform/com_object.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/client_event_handler.h"
#include "provider/client_event_sink.h"

namespace harbrook::provider::testing {

class SubscribedClient {
  public:
    explicit SubscribedClient(IClientEventHandler& handler)
        : client_(platform::CreateComponent<client::ISvnClient>(client::kSvnClientClass)),
          sink_(platform::MakeComObject<CClientEventSink>(&handler)) {
        cookie_ = Point()->Advise(sink_.Get());
    }
    ~SubscribedClient() {
        if (cookie_ != 0) {
            Point()->Unadvise(cookie_);
        }
        sink_->Disconnect();
    }
    SubscribedClient(const SubscribedClient&) = delete;
    SubscribedClient& operator=(const SubscribedClient&) = delete;

    client::ISvnClient& Client() const { return *client_; }

  private:
    platform::ComPtr<client::IConnectionPoint> Point() const {
        return client_.As<client::IConnectionPointContainer>()->FindConnectionPoint(
            client::ISvnClientEvents::kIid);
    }

    platform::ComPtr<client::ISvnClient> client_;
    platform::ComPtr<CClientEventSink> sink_;
    uint32_t cookie_ = 0;
};

}  // namespace harbrook::provider::testing
