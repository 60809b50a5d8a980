#pragma once

// Readable forms of the interface's numbers: result codes, capability bits,
// extended capabilities, file status bits, change kinds, message kinds.

#include <cstdint>
#include <string>

#include "harbrook/scc.h"

namespace harbrook::host {

// "SCC_E_FILENOTEXIST", or "unknown code" for a number the interface lacks.
std::string ResultName(SCCRTN code);
// One line a person reads: "-28 SCC_E_FILENOTEXIST: the file does not exist".
std::string DescribeResult(SCCRTN code);

// "REMOVE RENAME DIFF ...": the names of the set bits, lowest first.
std::string CapabilityNames(uint32_t capabilities);
// "CHECKOUT_LOCALVER" for 1; empty for a number the interface lacks.
std::string ExtendedCapabilityName(LONG number);

// Four columns, in the manner of a version-control status listing:
//   1 item      ' ' controlled, '?' not controlled, 'M' modified,
//               '!' deleted, 'C' merged, '~' invalid
//   2 checkout  'L' checked out by this user, 'O' by another
//   3 lock      'K' out exclusive, 'U' out to several users
//   4 currency  '*' a newer version in the repository
std::string StatusLetters(LONG status);
// "controlled,checkedout,outbyuser"; "notcontrolled" for 0, "invalid" for -1.
std::string StatusNames(LONG status);

// "different", "local-added", ...; "unknown" for numbers the interface lacks.
std::string ChangeKindName(DWORD kind);
// The name of a SccPopulateList command: "get", "checkout", ... ; empty when
// the number is not one.
std::string CommandName(LONG command);
// The number of a command named by its name or number; -1 when neither.
LONG CommandNumber(const std::string& text);

}  // namespace harbrook::host
