#pragma once

#include "platform/fault_translation.h"

namespace harbrook::exports {

// While an export's work runs, a hardware fault on the calling thread becomes
// a platform::Win32Exception that the frame turns into a message and a failed
// call, instead of taking the IDE down. Whatever translation was in force
// before (an outer scope of the same thread) is in force again afterwards.
class SeTranslatorScope {
  public:
    SeTranslatorScope() = default;
    SeTranslatorScope(const SeTranslatorScope&) = delete;
    SeTranslatorScope& operator=(const SeTranslatorScope&) = delete;

  private:
    platform::FaultTranslationScope scope_;
};

}  // namespace harbrook::exports
