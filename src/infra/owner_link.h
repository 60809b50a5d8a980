#pragma once

// The way from an output sink and its progress window to the provider that
// made them. Other providers may share the sink and outlive its maker, so the
// maker detaches as it goes; from then on every call finds no owner. The link
// holds no reference: a counted one from the sink to the provider, which
// holds the sink, would keep both alive for ever.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "infra/output_owner.h"

namespace harbrook::infra {

class OwnerLink {
  public:
    explicit OwnerLink(IOutputOwner* owner) : owner_(owner) {}
    OwnerLink(const OwnerLink&) = delete;
    OwnerLink& operator=(const OwnerLink&) = delete;

    // Runs `call(owner)` unless the owner has detached; answers whether it
    // ran. The owner cannot finish detaching while the call runs.
    template <class Call>
    bool With(Call&& call) {
        IOutputOwner* owner = Enter();
        if (owner == nullptr) {
            return false;
        }
        const Leaving leaving{*this};
        std::forward<Call>(call)(*owner);
        return true;
    }

    // `owner` is going: no call reaches it after this returns. Waits for
    // calls running inside it on other threads (a call of the detaching
    // thread itself is the caller's own business). Another owner's detach
    // does nothing.
    void Detach(const IOutputOwner* owner);

  private:
    struct Leaving {
        OwnerLink& link;
        ~Leaving() { link.Leave(); }
    };

    IOutputOwner* Enter();
    void Leave();

    std::mutex mutex_;
    std::condition_variable left_;
    IOutputOwner* owner_;
    // One entry per call running inside the owner.
    std::vector<std::thread::id> inside_;
};

}  // namespace harbrook::infra
