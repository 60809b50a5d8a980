/*
 * Keeps the event sinks subscribed to one client, each under a numeric cookie, and forwards client
 * events to every one of them. Advise asks the sink for the client events interface and appends it
 * with a new cookie under the mutex, and Unadvise removes the entry with a matching cookie.
 * Delivery first copies the list under the lock, then calls each sink with the lock released, so a
 * handler that calls back into Advise or Unadvise does not block on the mutex.
 */
#include "event_hub.h"

#include "path_list.h"
#include "platform/com_error.h"
#include "provider/client/client_ids.h"

namespace harbrook::component {

uint32_t EventHub::Advise(platform::IUnknown* sink) {
    Required(sink);
    void* events = nullptr;
    // QueryInterface hands the interface back with a reference already added, and the next
    // statement keeps that reference in a ComPtr.
    if (platform::Failed(sink->QueryInterface(client::ISvnClientEvents::kIid, &events))) {
        throw platform::ComError(client::CONNECT_E_CANNOTCONNECT,
                                 "The sink does not implement the client events");
    }
    auto held = platform::ComPtr<client::ISvnClientEvents>::Adopt(
        static_cast<client::ISvnClientEvents*>(events));
    std::lock_guard guard(mutex_);
    // The first cookie is 1, and each Advise takes the next number.
    const uint32_t cookie = nextCookie_++;
    sinks_.emplace_back(cookie, std::move(held));
    return cookie;
}

void EventHub::Unadvise(uint32_t cookie) {
    // Declared outside the locked block so that the sink's final release, which can run the sink's
    // own code, happens after the guard has unlocked the mutex.
    platform::ComPtr<client::ISvnClientEvents> released;  // released outside the lock
    {
        std::lock_guard guard(mutex_);
        for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
            if (it->first != cookie) continue;
            released = std::move(it->second);
            sinks_.erase(it);
            // Returning here destroys the guard first and `released` after it, so the mutex is
            // already free when the sink is let go.
            return;
        }
    }
    // Reached only when no entry matches, which includes a cookie that was already unadvised.
    throw platform::ComError(client::CONNECT_E_NOCONNECTION,
                             "No sink is subscribed with the cookie " + std::to_string(cookie));
}

bool EventHub::HasSinks() {
    std::lock_guard guard(mutex_);
    return !sinks_.empty();
}

EventHub::Sinks EventHub::Snapshot() {
    std::lock_guard guard(mutex_);
    // Returns a copy of the vector, so changes made to sinks_ while handlers run do not disturb
    // the loop that walks the copy.
    return sinks_;
}

template <class Action>
void EventHub::Deliver(Action&& deliver) noexcept {
    try {
        // The outer try exists because building the copy can throw, for example bad_alloc.
        for (const auto& sink : Snapshot()) {
            try {
                deliver(sink.second.Get());
            } catch (...) {
                // A handler's failure is its own; the call goes on.
            }
        }
    } catch (...) {
        // No memory for the list of sinks: this event is lost.
    }
}

void EventHub::Idle(platform::IUnknown* client) noexcept {
    Deliver([&](client::ISvnClientEvents* sink) { sink->Idle(client); });
}

void EventHub::WcNotify(client::ISvnNotify* notification) noexcept {
    Deliver([&](client::ISvnClientEvents* sink) { sink->WcNotify(notification); });
}

void EventHub::WcProgress(int32_t done, int32_t total) noexcept {
    Deliver([&](client::ISvnClientEvents* sink) { sink->WcProgress(done, total); });
}

}  // namespace harbrook::component
