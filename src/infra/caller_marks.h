#pragma once

// What the library knows about the IDE that loaded it, from the caller name
// each SccInitialize passes: a few hosts need behaviour of their own. The
// marks are process-wide. Each SccInitialize sets the Basic-or-Access, Access
// and PL/SQL Developer marks afresh; the SlickEdit and VssProvider marks are
// only ever set, because those hosts start helper sessions under other names
// in the same process and still need their behaviour there.

namespace harbrook::infra {

struct CallerMarks {
    bool basicOrAccess = false;
    bool access = false;
    bool plsqlDeveloper = false;
    bool slickEdit = false;
    bool vssProvider = false;
    bool operator==(const CallerMarks&) const = default;
};

// Applies a caller name (compared ignoring letter case). A null name only
// clears the three per-call marks.
void ApplyCallerName(const char* callerName);

CallerMarks CurrentCallerMarks();

}  // namespace harbrook::infra
