#pragma once

// Repository administration (class kSvnAdminClass).

#include <string>

#include "platform/com_object.h"
#include "provider/client/client_ids.h"

namespace harbrook::client {

class ISvnAdmin : public platform::IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{BADEDDAB-54EE-43C6-B8F7-F2CFB8111164}");

    // Creates an empty repository in the local folder `path` (created when
    // missing; it must be empty). `kind` is "fsfs" (also for an empty text)
    // or "bdb"; a kind the Subversion library cannot make fails with a
    // description that names it.
    virtual void Create(const std::string& path, const std::string& kind) = 0;

  protected:
    ~ISvnAdmin() = default;
};

}  // namespace harbrook::client
