#pragma once

#include <string>

#include "platform/com_object.h"

// The one interface of the test component library.
class IGreeter : public harbrook::platform::IUnknown {
  public:
    static constexpr harbrook::platform::Guid kIid =
        harbrook::platform::GuidLiteral("{6B1D4E0A-93C2-4F4B-9E57-0D1A2B3C4D5E}");
    virtual std::string Greet(const std::string& name) = 0;
    // Fails the way component methods fail: by throwing ComError.
    virtual void Fail(int32_t code, const std::string& description) = 0;

  protected:
    ~IGreeter() = default;
};

// A second interface the greeter does not implement.
class IUnrelated : public harbrook::platform::IUnknown {
  public:
    static constexpr harbrook::platform::Guid kIid =
        harbrook::platform::GuidLiteral("{1C1C1C1C-2D2D-3E3E-4F4F-505050505050}");

  protected:
    ~IUnrelated() = default;
};

inline constexpr harbrook::platform::Guid kGreeterClass =
    harbrook::platform::GuidLiteral("{A0B1C2D3-E4F5-4677-8899-AABBCCDDEEFF}");

extern "C" using LiveGreetersFn = int(*)();
