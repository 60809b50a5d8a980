#pragma once

// What the frame needs to know about each export that runs inside one: the
// debug-log line that opens its trail, which frame, whether the offline
// question comes first, whether a failed operation is shown to the user, and
// the line number users quote from the unexpected-failure messages (kept
// fixed so that reports from the field stay comparable across versions).

namespace harbrook::exports {

enum class FrameKind {
    Full,   // parent window, modal state, focus back to the IDE
    Query,  // status queries: no window, every operation failure silent
};

struct ExportTraits {
    const char* exportName;  // as the IDE looks it up; the test hook gets it
    const char* nameLine;    // the first debug-log line; most carry their own "\n"
    FrameKind frame;
    bool offlineCheck;
    bool failureBox;    // operation failures show "SVN error" (else silent)
    int exceptionLine;  // in the "Unexpected exception" text
    int errorLine;      // in the "Unexpected error" text
};

namespace traits {

using enum FrameKind;

// clang-format off
inline constexpr ExportTraits kOpenProject        {"SccOpenProject", "SccOpenProject started, params are valid", Full, false, true, 635, 647};
inline constexpr ExportTraits kGet                {"SccGet", "SccGet\n", Full, true, true, 740, 740};
inline constexpr ExportTraits kCheckout           {"SccCheckout", "SccCheckout\n", Full, false, true, 764, 764};
// The misspelt line is what existing log readers search for.
inline constexpr ExportTraits kCheckin            {"SccCheckin", "SccChekin\n", Full, true, true, 792, 792};
inline constexpr ExportTraits kUncheckout         {"SccUncheckout", "SccUncheckout\n", Full, false, true, 816, 816};
inline constexpr ExportTraits kAdd                {"SccAdd", "SccAdd\n", Full, false, true, 844, 844};
inline constexpr ExportTraits kRemove             {"SccRemove", "SccRemove\n", Full, true, true, 873, 873};
inline constexpr ExportTraits kRename             {"SccRename", "SccRename\n", Full, true, true, 911, 911};
inline constexpr ExportTraits kDiff               {"SccDiff", "SccDiff\n", Full, false, false, 942, 942};
inline constexpr ExportTraits kHistory            {"SccHistory", "SccHistory\n", Full, true, false, 1013, 1013};
inline constexpr ExportTraits kProperties         {"SccProperties", "SccProperties\n", Full, false, false, 1028, 1028};
inline constexpr ExportTraits kRunScc             {"SccRunScc", "SccRunScc\n", Full, false, true, 1077, 1077};
inline constexpr ExportTraits kGetProjPath        {"SccGetProjPath", "SccGetProjPath\n", Full, false, true, 1607, 1607};
inline constexpr ExportTraits kCreateSubProject   {"SccCreateSubProject", "SccCreateSubProject\n", Full, false, true, 1895, 1895};
inline constexpr ExportTraits kGetParentProjectPath{"SccGetParentProjectPath", "SccGetParentProjectPath\n", Full, false, true, 1914, 1914};
inline constexpr ExportTraits kEnumChangedFiles   {"SccEnumChangedFiles", "SccEnumChangedFiles\n", Full, false, true, 2005, 2005};
inline constexpr ExportTraits kRemoveDir          {"SccRemoveDir", "SccRemoveDir\n", Full, false, true, 2039, 2039};
// Not an IDE export: the verbs a text host runs (history, properties, browsing).
inline constexpr ExportTraits kRunVerb           {"HbRunVerb", "HbRunVerb\n", Full, false, false, 2110, 2110};
inline constexpr ExportTraits kGetCommandOptions  {"SccGetCommandOptions", "SccGetCommandOptions\n", Query, false, false, 1250, 1250};
inline constexpr ExportTraits kPopulateList       {"SccPopulateList", "SccPopulateList\n", Query, false, false, 1434, 1434};
inline constexpr ExportTraits kQueryInfo          {"SccQueryInfo", "SccQueryInfo\n", Query, false, false, 1450, 1450};
inline constexpr ExportTraits kGetEvents          {"SccGetEvents", "SccGetEvents\n", Query, false, false, 1474, 1474};
inline constexpr ExportTraits kBackgroundGet      {"SccBackgroundGet", "SccBackgroundGet\n", Query, true, false, 1677, 1677};
inline constexpr ExportTraits kDirQueryInfo       {"SccDirQueryInfo", "SccDirQueryInfo\n", Query, false, false, 1723, 1723};
inline constexpr ExportTraits kPopulateDirList    {"SccPopulateDirList", "SccPopulateDirList\n", Query, false, false, 1760, 1760};
inline constexpr ExportTraits kQueryChanges       {"SccQueryChanges", "SccQueryChanges\n", Query, false, false, 1788, 1788};
inline constexpr ExportTraits kQueryInfoEx        {"SccQueryInfoEx", "SccQueryInfoEx\n", Query, false, false, 2080, 2080};
// clang-format on

}  // namespace traits
}  // namespace harbrook::exports
