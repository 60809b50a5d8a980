/*
 * Turns the provider interface's numbers into text for the host's output: result codes, capability
 * bits, extended capability numbers, file status bits, change kinds and command numbers. Result
 * codes and status bits are found by walking their tables row by row. Capability, extended
 * capability, change kind and command names are taken by array position, so the order of those
 * arrays is what ties each name to its number. Numbers outside a table fall back to a fixed word
 * or an empty string rather than reading past the array. CommandNumber reads the command table in
 * the other direction, from text to number.
 */
#include "scc_codes.h"

#include <cstdlib>
#include <string_view>

namespace harbrook::host {

namespace {

// One result code with its symbolic name and a short meaning. ResultName and DescribeResult both
// search these rows.
struct ResultRow {
    SCCRTN code;
    const char* name;
    const char* meaning;
};

// Searched linearly, so row order does not matter. A code listed twice would always resolve to its
// first row.
constexpr ResultRow kResults[] = {
    {SCC_I_SHARESUBPROJOK, "SCC_I_SHARESUBPROJOK", "sharing a sub-project is supported"},
    {SCC_I_FILEDIFFERS, "SCC_I_FILEDIFFERS", "the local file differs from the repository"},
    {SCC_I_RELOADFILE, "SCC_I_RELOADFILE", "the file should be reloaded"},
    {SCC_I_FILENOTAFFECTED, "SCC_I_FILENOTAFFECTED", "the file was not affected"},
    {SCC_I_PROJECTCREATED, "SCC_I_PROJECTCREATED", "the project was created"},
    {SCC_I_OPERATIONCANCELED, "SCC_I_OPERATIONCANCELED", "the operation was cancelled"},
    {SCC_I_ADV_SUPPORT, "SCC_I_ADV_SUPPORT", "advanced options exist for the command"},
    {SCC_OK, "SCC_OK", "success"},
    {SCC_E_INITIALIZEFAILED, "SCC_E_INITIALIZEFAILED", "the provider could not initialise"},
    {SCC_E_UNKNOWNPROJECT, "SCC_E_UNKNOWNPROJECT", "unknown project, or the binding was cancelled"},
    {SCC_E_COULDNOTCREATEPROJECT, "SCC_E_COULDNOTCREATEPROJECT",
     "the project could not be created"},
    {SCC_E_NOTCHECKEDOUT, "SCC_E_NOTCHECKEDOUT", "the file is not checked out"},
    {SCC_E_ALREADYCHECKEDOUT, "SCC_E_ALREADYCHECKEDOUT", "the file is already checked out"},
    {SCC_E_FILEISLOCKED, "SCC_E_FILEISLOCKED", "the file is locked"},
    {SCC_E_FILEOUTEXCLUSIVE, "SCC_E_FILEOUTEXCLUSIVE", "the file is checked out exclusively"},
    {SCC_E_ACCESSFAILURE, "SCC_E_ACCESSFAILURE", "the repository could not be accessed"},
    {SCC_E_CHECKINCONFLICT, "SCC_E_CHECKINCONFLICT", "the check-in conflicts"},
    {SCC_E_FILEALREADYEXISTS, "SCC_E_FILEALREADYEXISTS", "the file already exists"},
    {SCC_E_FILENOTCONTROLLED, "SCC_E_FILENOTCONTROLLED", "the file is not under source control"},
    {SCC_E_FILEISCHECKEDOUT, "SCC_E_FILEISCHECKEDOUT", "the file is checked out"},
    {SCC_E_NOSPECIFIEDVERSION, "SCC_E_NOSPECIFIEDVERSION", "no such version"},
    {SCC_E_OPNOTSUPPORTED, "SCC_E_OPNOTSUPPORTED", "the operation is not supported"},
    {SCC_E_NONSPECIFICERROR, "SCC_E_NONSPECIFICERROR", "the operation failed"},
    {SCC_E_OPNOTPERFORMED, "SCC_E_OPNOTPERFORMED", "the operation was not performed"},
    {SCC_E_TYPENOTSUPPORTED, "SCC_E_TYPENOTSUPPORTED", "the file type is not supported"},
    {SCC_E_VERIFYMERGE, "SCC_E_VERIFYMERGE", "the merge needs verifying"},
    {SCC_E_FIXMERGE, "SCC_E_FIXMERGE", "the merge needs fixing"},
    {SCC_E_SHELLFAILURE, "SCC_E_SHELLFAILURE", "a shell command failed"},
    {SCC_E_INVALIDUSER, "SCC_E_INVALIDUSER", "invalid user"},
    {SCC_E_PROJECTALREADYOPEN, "SCC_E_PROJECTALREADYOPEN", "the project is already open"},
    {SCC_E_PROJSYNTAXERR, "SCC_E_PROJSYNTAXERR", "project syntax error"},
    {SCC_E_INVALIDFILEPATH, "SCC_E_INVALIDFILEPATH", "invalid file path"},
    {SCC_E_PROJNOTOPEN, "SCC_E_PROJNOTOPEN", "the project is not open"},
    {SCC_E_NOTAUTHORIZED, "SCC_E_NOTAUTHORIZED", "not authorised"},
    {SCC_E_FILESYNTAXERR, "SCC_E_FILESYNTAXERR", "file syntax error"},
    {SCC_E_FILENOTEXIST, "SCC_E_FILENOTEXIST", "the file does not exist"},
    {SCC_E_CONNECTIONFAILURE, "SCC_E_CONNECTIONFAILURE", "connection failure"},
    {SCC_E_UNKNOWNERROR, "SCC_E_UNKNOWNERROR", "unknown error"},
    {SCC_E_BACKGROUNDGETINPROGRESS, "SCC_E_BACKGROUNDGETINPROGRESS",
     "a background get is in progress"},
};

// Index is the bit position: entry 0 names bit 0, entry 31 names bit 31. Exactly 32 entries keep
// CapabilityNames from reading past the end for any bit of a uint32_t.
constexpr const char* kCapabilityNames[32] = {
    "REMOVE",
    "RENAME",
    "DIFF",
    "HISTORY",
    "PROPERTIES",
    "RUNSCC",
    "GETCOMMANDOPTIONS",
    "QUERYINFO",
    "GETEVENTS",
    "GETPROJPATH",
    "ADDFROMSCC",
    "COMMENTCHECKOUT",
    "COMMENTCHECKIN",
    "COMMENTADD",
    "COMMENTREMOVE",
    "TEXTOUT",
    "CREATESUBPROJECT",
    "GETPARENTPROJECT",
    "BATCH",
    "DIRECTORYSTATUS",
    "DIRECTORYDIFF",
    "ADD_STORELATEST",
    "HISTORY_MULTFILE",
    "IGNORECASE",
    "IGNORESPACE",
    "POPULATELIST",
    "COMMENTPROJECT",
    "MULTICHECKOUT",
    "DIFFALWAYS",
    "GET_NOUI",
    "REENTRANT",
    "SCCFILE",
};

// Indexed by the extended capability number, so entry 1 is number 1. Entry 0 is never returned,
// because ExtendedCapabilityName requires a number above zero.
constexpr const char* kExtendedCapabilityNames[] = {
    "",
    "CHECKOUT_LOCALVER",
    "BACKGROUND_GET",
    "ENUM_CHANGED_FILES",
    "POPULATELIST_DIR",
    "QUERYCHANGES",
    "ADD_FILES_FROM_SCC",
    "GET_USER_OPTIONS",
    "THREADSAFE_QUERY_INFO",
    "REMOVE_DIR",
    "DELETE_CHECKEDOUT",
    "RENAME_CHECKEDOUT",
};

struct StatusRow {
    LONG bit;
    const char* name;
};

// Listing order is the order StatusNames prints the names, whatever the bits' numeric order.
constexpr StatusRow kStatusBits[] = {
    {SCC_STATUS_CONTROLLED, "controlled"},   {SCC_STATUS_CHECKEDOUT, "checkedout"},
    {SCC_STATUS_OUTOTHER, "outother"},       {SCC_STATUS_OUTEXCLUSIVE, "outexclusive"},
    {SCC_STATUS_OUTMULTIPLE, "outmultiple"}, {SCC_STATUS_OUTOFDATE, "outofdate"},
    {SCC_STATUS_DELETED, "deleted"},         {SCC_STATUS_LOCKED, "locked"},
    {SCC_STATUS_MERGED, "merged"},           {SCC_STATUS_SHARED, "shared"},
    {SCC_STATUS_PINNED, "pinned"},           {SCC_STATUS_MODIFIED, "modified"},
    {SCC_STATUS_OUTBYUSER, "outbyuser"},     {SCC_STATUS_NOMERGE, "nomerge"},
    {SCC_STATUS_RESERVED_1, "reserved1"},    {SCC_STATUS_RESERVED_2, "reserved2"},
};

// The change kind number is the index, starting at 0 for "unknown".
constexpr const char* kChangeKinds[] = {
    "unknown",       "unchanged",        "different",   "nonexistent", "repository-deleted",
    "local-deleted", "repository-added", "local-added", "renamed-to",  "renamed-from",
};

// Position is the command number used by CommandName and CommandNumber, so reordering this list
// renumbers the commands.
constexpr const char* kCommands[] = {
    "get",  "checkout", "checkin", "uncheckout", "add",     "remove",
    "diff", "history",  "rename",  "properties", "options",
};

bool Has(LONG status, LONG bit) {
    return (status & bit) != 0;
}

}  // namespace

std::string ResultName(SCCRTN code) {
    for (const ResultRow& row : kResults) {
        // The first matching row wins. Unknown codes fall through to a fixed text.
        if (row.code == code) return row.name;
    }
    return "unknown code";
}

std::string DescribeResult(SCCRTN code) {
    for (const ResultRow& row : kResults) {
        if (row.code == code) {
            return std::to_string(code) + " " + row.name + ": " + row.meaning;
        }
    }
    return std::to_string(code) + ": a code the interface does not define";
}

std::string CapabilityNames(uint32_t capabilities) {
    std::string names;
    for (unsigned bit = 0; bit < 32; ++bit) {
        // Clear bits are skipped, and names are joined with single spaces lowest bit first. For
        // example, 0x5 (bits 0 and 2) gives "REMOVE DIFF", and 0 gives an empty string.
        if ((capabilities & (1u << bit)) == 0) continue;
        if (!names.empty()) names += ' ';
        names += kCapabilityNames[bit];
    }
    return names;
}

std::string ExtendedCapabilityName(LONG number) {
    constexpr LONG count = sizeof kExtendedCapabilityNames / sizeof kExtendedCapabilityNames[0];
    // The count comes from the array itself, so adding a name extends the accepted range
    // automatically. Zero, negative numbers and numbers past the last entry all give an empty
    // string.
    return number > 0 && number < count ? kExtendedCapabilityNames[number] : "";
}

std::string StatusLetters(LONG status) {
    // Invalid is tested by exact equality before any bit test, since its bit pattern would
    // otherwise set several columns at once.
    if (status == SCC_STATUS_INVALID) return "~   ";
    std::string letters(4, ' ');
    // The first column shows one letter by priority: not controlled, then deleted, then merged,
    // then modified. A controlled file that is both deleted and modified shows '!'.
    if (!Has(status, SCC_STATUS_CONTROLLED)) {
        letters[0] = '?';
    } else if (Has(status, SCC_STATUS_DELETED)) {
        letters[0] = '!';
    } else if (Has(status, SCC_STATUS_MERGED)) {
        letters[0] = 'C';
    } else if (Has(status, SCC_STATUS_MODIFIED)) {
        letters[0] = 'M';
    }
    if (Has(status, SCC_STATUS_OUTOTHER)) {
        letters[1] = 'O';
    } else if (Has(status, SCC_STATUS_CHECKEDOUT | SCC_STATUS_OUTBYUSER)) {
        letters[1] = 'L';
    }
    if (Has(status, SCC_STATUS_OUTEXCLUSIVE)) {
        letters[2] = 'K';
    } else if (Has(status, SCC_STATUS_OUTMULTIPLE)) {
        letters[2] = 'U';
    }
    if (Has(status, SCC_STATUS_OUTOFDATE)) letters[3] = '*';
    return letters;
}

// Zero and the invalid value are matched exactly first, because zero has no bits to name.
std::string StatusNames(LONG status) {
    if (status == SCC_STATUS_INVALID) return "invalid";
    if (status == SCC_STATUS_NOTCONTROLLED) return "notcontrolled";
    std::string names;
    for (const StatusRow& row : kStatusBits) {
        if (!Has(status, row.bit)) continue;
        if (!names.empty()) names += ',';
        names += row.name;
    }
    // Any bit above the low sixteen is reported once as "other" after the named bits, however many
    // such bits are set.
    const LONG unknown = status & ~0xffff;
    if (unknown != 0) names += (names.empty() ? "" : ",") + std::string("other");
    return names;
}

std::string ChangeKindName(DWORD kind) {
    constexpr DWORD count = sizeof kChangeKinds / sizeof kChangeKinds[0];
    // DWORD is unsigned, so a single upper bound covers every out-of-range value.
    return kind < count ? kChangeKinds[kind] : "unknown";
}

std::string CommandName(LONG command) {
    constexpr LONG count = sizeof kCommands / sizeof kCommands[0];
    return command >= 0 && command < count ? kCommands[command] : "";
}

// Command names are tried first. Only then is the text read as a plain decimal number.
LONG CommandNumber(const std::string& text) {
    constexpr LONG count = sizeof kCommands / sizeof kCommands[0];
    for (LONG i = 0; i < count; ++i) {
        if (text == kCommands[i]) return i;
    }
    // At most nine digits keeps the value under 1,000,000,000, which fits a 32-bit LONG, so strtol
    // cannot overflow. Signs, spaces and empty text give -1.
    if (text.empty() || text.size() > 9) return -1;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
    }
    // The number is not checked against the command table. For example, "42" returns 42 even
    // though CommandName(42) is empty, and "007" returns 7.
    return static_cast<LONG>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace harbrook::host
