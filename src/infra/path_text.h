#pragma once

// Questions answered from the text of a path or URL alone, without the disk.

#include <string>
#include <string_view>

namespace harbrook::infra {

// Whether `path` is `base` or lies below it: its first characters, as many
// as `base` has, equal `base` ignoring letter case, and it ends there or goes
// on with "/" or "\". "/w/ab" is not inside "/w/a".
bool IsPathInside(std::string_view base, std::string_view path);

// Whether the text is a URL: it holds "://" with something after it, and the
// scheme before it is not empty and has neither ":" nor "/".
bool IsURL(std::string_view text);

// Every "%" followed by two hexadecimal digits becomes that byte; any other
// "%" stays as it is.
std::string DecodeUrlEscapes(std::string_view text);

}  // namespace harbrook::infra
