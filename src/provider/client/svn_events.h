#pragma once

// The client's events and how a sink subscribes to them. Events arrive on the
// thread of the running call, during the call.

#include <cstdint>

#include "platform/com_object.h"
#include "platform/guid.h"
#include "provider/client/svn_notify.h"

namespace harbrook::client {

// A sink implements this and subscribes through the client's connection point.
// A handler must not throw: the client swallows what it throws.
class ISvnClientEvents : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{8F2AEEE1-818A-466B-8847-8B2C7D77A0F2}");

    // Dispatch ids of the three events.
    static constexpr int32_t kIdleId = 1;
    static constexpr int32_t kWcNotifyId = 2;
    static constexpr int32_t kWcProgressId = 3;

    // The running call checks whether it should stop; `client` is the client
    // object, so a handler may call ISvnClient::Cancel on it.
    virtual void Idle(IUnknown* client) = 0;
    virtual void WcNotify(ISvnNotify* notification) = 0;
    // Bytes moved so far in this call and the expected total (0 when unknown).
    virtual void WcProgress(int32_t done, int32_t total) = 0;

  protected:
    ~ISvnClientEvents() = default;
};

// One outgoing interface of an object: sinks subscribe and get a cookie.
class IConnectionPoint : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{B196B286-BAB4-101A-B69C-00AA00341D07}");

    virtual Guid GetConnectionInterface() = 0;
    // Throws CONNECT_E_CANNOTCONNECT when the sink lacks the events interface.
    virtual uint32_t Advise(IUnknown* sink) = 0;
    // Throws CONNECT_E_NOCONNECTION for a cookie that is not subscribed.
    virtual void Unadvise(uint32_t cookie) = 0;

  protected:
    ~IConnectionPoint() = default;
};

class IConnectionPointContainer : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{B196B284-BAB4-101A-B69C-00AA00341D07}");

    // Throws CONNECT_E_NOCONNECTION for an interface the object does not source.
    virtual ComPtr<IConnectionPoint> FindConnectionPoint(const Guid& eventsIid) = 0;

  protected:
    ~IConnectionPointContainer() = default;
};

}  // namespace harbrook::client
