/*
 * Forwards each of the three client events to the stored handler and catches everything it throws,
 * so no exception unwinds into the client call.
 */
#include "provider/client_event_sink.h"

namespace harbrook::provider {

void CClientEventSink::Idle(platform::IUnknown* client) {
    try {
        // One atomic load per event; once Disconnect has stored null, the load yields null and the
        // event is dropped.
        if (IClientEventHandler* handler = handler_.load()) {
            handler->OnIdle(client);
        }
    } catch (...) {
    }
}

void CClientEventSink::WcNotify(client::ISvnNotify* notification) {
    try {
        if (IClientEventHandler* handler = handler_.load()) {
            handler->OnWcNotify(notification);
        }
    } catch (...) {
    }
}

void CClientEventSink::WcProgress(int32_t done, int32_t total) {
    try {
        if (IClientEventHandler* handler = handler_.load()) {
            handler->OnWcProgress(done, total);
        }
    } catch (...) {
    }
}

}  // namespace harbrook::provider
