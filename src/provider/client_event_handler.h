#pragma once

// What a provider does with the client's events. Called on the thread that
// runs the client call, during the call.

#include <cstdint>

#include "platform/com_object.h"
#include "provider/client/svn_notify.h"

namespace harbrook::provider {

class IClientEventHandler {
  public:
    // The running call checks whether it should stop; `client` is the client.
    virtual void OnIdle(platform::IUnknown* client) = 0;
    virtual void OnWcNotify(client::ISvnNotify* notification) = 0;
    // Bytes moved so far in the call and the expected total.
    virtual void OnWcProgress(int32_t done, int32_t total) = 0;

  protected:
    IClientEventHandler() = default;
    IClientEventHandler(const IClientEventHandler&) = default;
    IClientEventHandler& operator=(const IClientEventHandler&) = default;
    ~IClientEventHandler() = default;
};

}  // namespace harbrook::provider
