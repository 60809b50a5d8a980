#pragma once

#include <apr_pools.h>

#include <string>

namespace harbrook::component {

bool IsUrl(const std::string& text);

// The form Subversion takes: a canonical URL, or an absolute canonical local
// path (relative paths are taken from the current folder). Allocated in pool.
const char* CanonicalTarget(const std::string& text, apr_pool_t* pool);
const char* CanonicalPath(const std::string& text, apr_pool_t* pool);
const char* CanonicalUrl(const std::string& text, apr_pool_t* pool);

// Whether `path` is `folder` or lies below it (both canonical).
bool IsSameOrBelow(const std::string& path, const std::string& folder);

// The deepest folder both canonical paths lie in.
std::string CommonFolder(const std::string& first, const std::string& second);

// The parent folder of a canonical path ("/" stays "/").
std::string ParentFolder(const std::string& path);

}  // namespace harbrook::component
