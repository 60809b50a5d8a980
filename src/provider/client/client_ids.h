#pragma once

// Class identifiers of the Subversion client component and the result codes
// its interfaces add to the common ones.

#include "platform/guid.h"
#include "platform/hresult.h"

namespace harbrook::client {

using platform::Guid;
using platform::GuidLiteral;

inline constexpr Guid kSvnClientClass = GuidLiteral("{0F1CAF29-DAC1-4F03-A72C-AF859C5CEB19}");
inline constexpr Guid kSvnAdminClass = GuidLiteral("{34A234CF-3B9F-4FC0-8338-A613006CC31C}");
inline constexpr Guid kSvnPathListClass = GuidLiteral("{561AEF3B-A0EB-46A4-8EA7-C08E8B7452D9}");
inline constexpr Guid kSvnAuthPromptClass = GuidLiteral("{BFB6A0BC-EA30-489D-B16E-CEA83C966C5A}");

// A Subversion error carries its error number in the low bits of a failure
// code: "path not found" (160013) is 0x8002710D.
inline constexpr platform::HResult SvnErrorCode(int svnError) {
    return platform::MakeHResult(0x80000000u | static_cast<uint32_t>(svnError));
}
inline constexpr int kSvnErrorPathNotFound = 160013;
inline constexpr int kSvnErrorCancelled = 200015;
inline constexpr int kSvnErrorNotAuthorized = 170001;
inline constexpr int kSvnErrorUpgradeRequired = 155036;
// A local path the working copy has no record of.
inline constexpr int kSvnErrorWcPathNotFound = 155010;
inline constexpr platform::HResult kPathNotFound = SvnErrorCode(kSvnErrorPathNotFound);
inline constexpr platform::HResult kCancelled = SvnErrorCode(kSvnErrorCancelled);
// A working copy in a format the client reads only after an upgrade.
inline constexpr platform::HResult kUpgradeRequired = SvnErrorCode(kSvnErrorUpgradeRequired);
inline constexpr platform::HResult kWcPathNotFound = SvnErrorCode(kSvnErrorWcPathNotFound);

// Connection points: an unknown cookie, and a sink without the events interface.
inline constexpr platform::HResult CONNECT_E_NOCONNECTION = platform::MakeHResult(0x80040200u);
inline constexpr platform::HResult CONNECT_E_CANNOTCONNECT = platform::MakeHResult(0x80040202u);

}  // namespace harbrook::client
