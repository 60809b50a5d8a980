#pragma once

#include <svn_opt.h>

#include <string>

namespace harbrook::component {

// "HEAD", "BASE", "COMMITTED", "PREV", "WORKING" (any letter case), a decimal
// number, or empty (unspecified: the call's default). Anything else throws
// ComError(E_INVALIDARG).
svn_opt_revision_t ParseRevision(const std::string& text);

// Unspecified becomes `fallback`.
svn_opt_revision_t ParseRevision(const std::string& text, svn_opt_revision_kind fallback);

// For a target: an unspecified revision of a URL means HEAD (a local path
// keeps it unspecified, which means its working copy).
svn_opt_revision_t ParseRevisionFor(const char* target, const std::string& text);

// The revision number for calls that take one: HEAD and empty give
// SVN_INVALID_REVNUM (the youngest); BASE and the others cannot name a
// repository revision by themselves and throw ComError(E_INVALIDARG).
svn_revnum_t RevisionNumber(const std::string& text);

}  // namespace harbrook::component
