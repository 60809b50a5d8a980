#pragma once

// What the changing calls make of their arguments and results.

#include <apr_pools.h>
#include <apr_tables.h>
#include <svn_types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace harbrook::component {

// Canonical absolute local paths; a URL among them is refused with
// ComError(E_INVALIDARG), since the call works on working copies only.
apr_array_header_t* LocalPaths(const std::vector<std::string>& paths, apr_pool_t* pool);
const char* LocalPath(const std::string& path, apr_pool_t* pool);

// Canonical URLs or local paths, as given.
apr_array_header_t* CanonicalTargets(const std::vector<std::string>& targets, apr_pool_t* pool);

// "\r\n" and lone "\r" become "\n": the repository refuses other line ends
// in the values of its own properties, such as a log message.
std::string WithLineFeeds(const std::string& text);

// A revision for the interfaces; -1 for none.
int32_t Revision32(svn_revnum_t revision);

// The revision a commit made; receives svn_commit_callback2_t.
struct CommitOutcome {
    svn_revnum_t revision = SVN_INVALID_REVNUM;

    static svn_error_t* Receive(const svn_commit_info_t* info, void* baton, apr_pool_t* pool);
};

}  // namespace harbrook::component
