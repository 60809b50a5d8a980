#pragma once

// One call of a client object: the memory of the call, the state that is
// reset for it, and the failure a callback keeps.

#include "client_object.h"
#include "platform/fault_translation.h"

namespace harbrook::component {

class SvnClient::Call {
  public:
    // Refuses a call made while another call of the object runs (from an
    // event handler): the libsvn context is not re-entrant.
    explicit Call(SvnClient& client);
    // The same refusal for the calls that change what a running call uses.
    static void RefuseWhileBusy(const SvnClient& client);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    apr_pool_t* Pool() const { return pool_.get(); }
    svn_client_ctx_t* Context() const { return client_.ctx_; }
    SvnClient& Client() const { return client_; }

    // Throws what a callback kept, else the error as ComError.
    void Check(svn_error_t* error, std::initializer_list<int> causes = {}) {
        failure_.Check(error, causes);
    }
    // For receivers: runs the body; an exception becomes an error that ends
    // the Subversion call.
    template <class Body>
    svn_error_t* Guarded(Body&& body) noexcept {
        return failure_.Guarded(std::forward<Body>(body));
    }
    // The cancel check for receivers that Subversion does not check itself.
    svn_error_t* Poll() { return CancelCheck(&client_); }
    // Keeps every notification of this call in `into` (as the events carry
    // it) until the call ends.
    void KeepNotifications(std::vector<NotifyData>& into) { client_.kept_ = &into; }

  private:
    // Holds a reference for the call, so that a handler releasing the last
    // one elsewhere does not pull the object away under it. Declared first:
    // it lets go after the call's pool is gone.
    class KeepAlive {
      public:
        explicit KeepAlive(SvnClient& held) : held_(held) { held_.AddRef(); }
        ~KeepAlive() { held_.Release(); }
        KeepAlive(const KeepAlive&) = delete;
        KeepAlive& operator=(const KeepAlive&) = delete;

      private:
        SvnClient& held_;
    };

    KeepAlive keepAlive_;
    SvnClient& client_;
    component::Pool pool_;
    CallbackFailure failure_;
};

// Runs a method body, turning failures other than ComError into ComError.
// A hardware fault is not such a failure: the library's state is unknown
// after it, and the caller must see it as a fault to drop this object.
template <class Body>
auto Guard(Body&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const platform::ComError&) {
        throw;
    } catch (const platform::Win32Exception&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw platform::ComError(platform::E_OUTOFMEMORY, "Out of memory");
    } catch (const std::exception& failure) {
        throw platform::ComError(platform::E_FAIL, failure.what());
    }
}

}  // namespace harbrook::component
