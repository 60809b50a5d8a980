#pragma once

// How the text host's verbs lay out what the provider hands back.

#include <string>

#include "provider/provider_types.h"

namespace harbrook::exports {

// Newest revision first, each record between lines of dashes:
//   r12 | alice | 2026-12-14 15:00:01 +0000 | /trunk/b.cpp
//      A /trunk/b.cpp (from /trunk/b.c:9)
//   <blank line>
//   the message
std::string FormatHistory(const provider::HistoryMap& history);

// Each name on a line of its own, its value's lines below it indented by
// four blanks.
std::string FormatProperties(const provider::PropertyMap& properties);

}  // namespace harbrook::exports
