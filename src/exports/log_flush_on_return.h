#pragma once

#include "infra/debug_log.h"

namespace harbrook::exports {

// Declared first in every export: however the export leaves, the lines it
// and everything before it wrote are in the log file when the IDE gets
// control back (the log gathers lines and writes them in batches).
class LogFlushOnReturn {
  public:
    LogFlushOnReturn() = default;
    LogFlushOnReturn(const LogFlushOnReturn&) = delete;
    LogFlushOnReturn& operator=(const LogFlushOnReturn&) = delete;
    ~LogFlushOnReturn() { infra::FlushDebugLog(); }
};

}  // namespace harbrook::exports
