#pragma once

#include <exception>
#include <string>

#include "platform/hresult.h"
#include "platform/visibility.h"

namespace harbrook::platform {

// The failure of a component call: its result code and, when the component
// gave one, a description. Thrown by component methods, caught by the provider.
class HB_VISIBLE ComError : public std::exception {
  public:
    explicit ComError(HResult code, std::string description = {});

    HResult Code() const { return code_; }
    const std::string& Description() const { return description_; }
    // The description, or else the text that belongs to the code.
    std::string Text() const;
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    HResult code_;
    std::string description_;
    std::string what_;
};

// The system's message for a code: errno values and the common result codes.
// Empty when the system has no message for it.
std::string SystemMessageText(uint32_t code);

// The system's message, or when there is none "IDispatch error #n" for the
// dispatch range and "Unknown error 0x..." for everything else.
std::string ResultCodeText(HResult code);

}  // namespace harbrook::platform
