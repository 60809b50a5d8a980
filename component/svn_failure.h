#pragma once

#include <svn_error.h>

#include <exception>
#include <initializer_list>
#include <string>

#include "platform/com_error.h"

namespace harbrook::component {

// The failure code of a Subversion error and the messages of its chain, one
// per line. The code is the outermost error's, except that a cancellation or
// a failed login anywhere in the chain wins, and after them the error
// numbers `causes` names.
platform::ComError ToComError(const svn_error_t* error, std::initializer_list<int> causes = {});

// Throws the error as ComError and frees it.
[[noreturn]] void ThrowSvnError(svn_error_t* error, std::initializer_list<int> causes = {});

inline void Check(svn_error_t* error) {
    if (error != nullptr) ThrowSvnError(error);
}
inline void Check(svn_error_t* error, std::initializer_list<int> causes) {
    if (error != nullptr) ThrowSvnError(error, causes);
}

// Frees an error when it goes out of scope.
class ErrorHolder {
  public:
    explicit ErrorHolder(svn_error_t* error) : error_(error) {}
    ~ErrorHolder() { svn_error_clear(error_); }
    ErrorHolder(const ErrorHolder&) = delete;
    ErrorHolder& operator=(const ErrorHolder&) = delete;

    svn_error_t* get() const { return error_; }
    explicit operator bool() const { return error_ != nullptr; }
    bool Has(int code) const;

  private:
    svn_error_t* error_;
};

// A callback that Subversion calls must not let an exception pass through the
// C frames above it. Run the body with Guarded: an exception is kept and the
// callback returns an error that ends the call; CallbackFailure then throws
// the kept exception instead of the Subversion error.
class CallbackFailure {
  public:
    template <class Body>
    svn_error_t* Guarded(Body&& body) noexcept {
        try {
            return body();
        } catch (...) {
            if (!kept_) kept_ = std::current_exception();
            return svn_error_create(SVN_ERR_CANCELLED, nullptr, "The call was stopped by an error");
        }
    }
    // After the Subversion call: throws what a callback kept, else the error.
    void Check(svn_error_t* error, std::initializer_list<int> causes = {});

  private:
    std::exception_ptr kept_;
};

}  // namespace harbrook::component
