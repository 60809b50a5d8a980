#pragma once

// One working-copy notification (the WcNotify event, and the per-item results
// of the updating calls).

#include <cstdint>
#include <string>

#include "provider/client/svn_collections.h"
#include "provider/client/svn_values.h"

namespace harbrook::client {

class ISvnNotify : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{B49213F9-3B1A-4221-A000-A0B0D3DBB9B8}");

    // The local path, or the URL for notifications about repository items.
    virtual std::string Path() = 0;
    virtual int32_t Action() = 0;        // NotifyAction
    virtual int32_t NodeKind() = 0;      // NodeKind
    virtual int32_t ContentState() = 0;  // NotifyState
    virtual int32_t PropState() = 0;     // NotifyState
    virtual bool HasError() = 0;
    virtual std::string ErrorText() = 0;  // empty without an error
    virtual int32_t Revision() = 0;       // -1 when the notification has none
    virtual std::string MimeType() = 0;
    virtual std::string LockOwner() = 0;  // for lock notifications

  protected:
    ~ISvnNotify() = default;
};

using ISvnNotifyList = ISvnList<ISvnNotify, GuidLiteral("{C65CFC97-C1F0-432B-B634-04AF1B317C02}")>;

}  // namespace harbrook::client
