/*
 * Declares the COM object through which a client creates a new Subversion repository on disk.
 */
#pragma once

#include "platform/com_object.h"
#include "provider/client/svn_admin.h"

namespace harbrook::component {

class SvnAdmin final : public platform::ComObject<client::ISvnAdmin> {
  public:
    void Create(const std::string& path, const std::string& kind) override;
};

}  // namespace harbrook::component
