#pragma once

// Lists the client hands out and takes in: a count and items addressed by a
// 1-based index. An index outside 1..Count() throws ComError(E_INVALIDARG).

#include <cstdint>
#include <string>

#include "platform/com_object.h"
#include "platform/guid.h"

namespace harbrook::client {

using platform::ComPtr;
using platform::Guid;
using platform::GuidLiteral;
using platform::IUnknown;

// A list of paths or URLs; every client call that takes paths takes one, and
// name lists come back in the same shape.
class ISvnPathList : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{FA00D726-F63B-494E-977C-6323A62C23F4}");

    virtual void Add(const std::string& path) = 0;
    virtual void Clear() = 0;
    virtual int32_t Count() = 0;
    virtual std::string Item(int32_t index) = 0;

  protected:
    ~ISvnPathList() = default;
};

// A result collection of objects of one interface.
template <class T, Guid Iid>
class ISvnList : public IUnknown {
  public:
    static constexpr Guid kIid = Iid;
    using ItemInterface = T;

    virtual int32_t Count() = 0;
    virtual ComPtr<T> Item(int32_t index) = 0;

  protected:
    ~ISvnList() = default;
};

}  // namespace harbrook::client
