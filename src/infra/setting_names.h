#pragma once

#include <array>
#include <string_view>

namespace harbrook::infra {

enum class SettingKind { Text, Switch, Number, List };

// One setting: its name, the default the library runs with when the user has
// not stored anything (the registry holds only what the user changed), and
// what its text means. A switch is on only when its text is exactly "1".
struct Setting {
    std::string_view name;
    std::string_view fallback;
    SettingKind kind;
};

// Every setting of the library, in one place. Where a use needs another
// default (the options sheet shows some settings differently), it says so
// at its call site.
namespace settings {

using enum SettingKind;

inline constexpr Setting kLaunchExe{"/LAUNCHEXE", "", Text};
inline constexpr Setting kFakeStatus{"/SVN/FAKESTATUS", "0", Switch};
inline constexpr Setting kKnownRoots{"/SVN/KNOWNROOTS", "", List};
inline constexpr Setting kKnownModules{"/SVN/KNOWNMODULES", "", List};
inline constexpr Setting kProgressShow{"/PROGRESS/SHOW", "1", Switch};
// Milliseconds. The options sheet shows "1000" when it is absent.
inline constexpr Setting kProgressShowDelay{"/PROGRESS/SHOWDELAY", "1500", Number};
inline constexpr Setting kNotUseAuthCache{"/SVN/NOTUSEAUTHCACHE", "0", Switch};
inline constexpr Setting kServerStatus{"/SVN/SERVERSTATUS", "0", Switch};
inline constexpr Setting kConsiderLock{"/CONSIDER/LOCK", "1", Switch};
inline constexpr Setting kConsiderMod{"/CONSIDER/MOD", "1", Switch};
inline constexpr Setting kConsiderIde{"/CONSIDER/IDE", "1", Switch};
inline constexpr Setting kCheckoutLocked{"/SVN/CHECKOUTLOCKED", "1", Switch};
inline constexpr Setting kReservedCheckout{"/SVN/RESERVEDCHECKOUT", "0", Switch};
inline constexpr Setting kReservedBinary{"/SVN/RESERVEDBINARY", "1", Switch};
inline constexpr Setting kUpdateCheckout{"/SVN/UPDATECHECKOUT", "0", Switch};
inline constexpr Setting kUpdateBinaryCheckout{"/SVN/UPDATEBINARYCHECKOUT", "1", Switch};
inline constexpr Setting kCheckoutReadOnly{"/SVN/CHECKOUTREADONLY", "1", Switch};
inline constexpr Setting kSetNeedsLock{"/SVN/SETNEEDSLOCK", "0", Switch};
// 0 never, 1 when the comment is empty, 2 always.
inline constexpr Setting kAskMessage{"/SVN/ASKMESSAGE", "1", Number};
// The options sheet shows "0" when it is absent.
inline constexpr Setting kCheckExtRev{"/SVN/CHECKEXTREV", "", Switch};
inline constexpr Setting kLaunchConflict{"/SVN/LAUNCHCONFLICT", "1", Switch};
inline constexpr Setting kRenameMonitor{"/SVN/RENAMEMONITOR", "0", Switch};
inline constexpr Setting kRemoveMonitor{"/SVN/REMOVEMONITOR", "0", Switch};
// The online checker reads the value "AUTOONLINE" of the "SVN" subkey
// straight from the registry, so test mode does not affect it.
inline constexpr Setting kAutoOnline{"/SVN/AUTOONLINE", "1", Switch};
// Read straight from the registry once per load (see startup.h).
inline constexpr Setting kNetNet{"/SVN/NET_NET", "0", Switch};
inline constexpr Setting kNotShowGraph{"/SVN/NOTSHOWGRAF", "0", Switch};
// Read straight from the registry once per load (see startup.h).
inline constexpr Setting kLanguage{"/LANG", "en_US", Text};
inline constexpr Setting kNonModalViewCompare{"/SVN/NONMODALVIEWCOMPARE", "0", Switch};
// 0 the built-in tool, 1 the user's program.
inline constexpr Setting kDiffTool{"/DIFF/DIFFTOOL", "0", Number};
inline constexpr Setting kDiffExe{"/DIFF/DIFFEXE", "", Text};
// Launching the compare tool reads both with "" instead.
inline constexpr Setting kDiff2Param{"/DIFF/DIFF2PARAM", "%first %second", Text};
inline constexpr Setting kDiff3Param{"/DIFF/DIFF3PARAM", "%first %second %ancestor", Text};
inline constexpr Setting kConfTool{"/DIFF/CONFTOOL", "0", Number};
inline constexpr Setting kConfExe{"/DIFF/CONFEXE", "", Text};
// The options sheet shows "%merged %theirs" when it is absent.
inline constexpr Setting kConfParam{"/DIFF/CONFPARAM", "", Text};
inline constexpr Setting kConflictEditorSupportsMarkers{"/DIFF/CE_SUPPORTS_CM", "0", Switch};
inline constexpr Setting kViewTool{"/DIFF/VIEWTOOL", "0", Number};
inline constexpr Setting kViewExe{"/DIFF/VIEWEXE", "", Text};
inline constexpr Setting kDiffShift{"/DIALOG/DIFFSHIFT", "0", Switch};
inline constexpr Setting kAdvancedGetWarn{"/DIALOG/ADVGETWARN", "", Switch};

inline constexpr std::array kAll{
    kLaunchExe,        kFakeStatus,        kKnownRoots,      kKnownModules,
    kProgressShow,     kProgressShowDelay, kNotUseAuthCache, kServerStatus,
    kConsiderLock,     kConsiderMod,       kConsiderIde,     kCheckoutLocked,
    kReservedCheckout, kReservedBinary,    kUpdateCheckout,  kUpdateBinaryCheckout,
    kCheckoutReadOnly, kSetNeedsLock,      kAskMessage,      kCheckExtRev,
    kLaunchConflict,   kRenameMonitor,     kRemoveMonitor,   kAutoOnline,
    kNetNet,           kNotShowGraph,      kLanguage,        kNonModalViewCompare,
    kDiffTool,         kDiffExe,           kDiff2Param,      kDiff3Param,
    kConfTool,         kConfExe,           kConfParam,       kConflictEditorSupportsMarkers,
    kViewTool,         kViewExe,           kDiffShift,       kAdvancedGetWarn,
};

}  // namespace settings
}  // namespace harbrook::infra
