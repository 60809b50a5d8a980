#pragma once

// The URL under which the online checker probes a project's repository: the
// stored project URL (escapes decoded, as the provider keeps it) written the
// way a browser would send it.

#include <string>
#include <string_view>

namespace harbrook::provider {

// Percent-escapes, before any "?" or "#", every byte a browser escapes in a
// URL path: controls, blank, '"', '<', '>', '`', '{', '}', DEL and every
// non-ASCII byte. Existing escapes, the query and the fragment stay as they
// are; nothing else is collapsed or changed.
std::string CanonicalizeUrl(std::string_view url);

// Backslashes become slashes, then the URL is canonicalised.
std::string ProbeUrlFor(std::string_view storedUrl);

}  // namespace harbrook::provider
