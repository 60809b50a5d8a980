#pragma once

// What a file's status code means to the IDE.
//
// A status code is the first eight columns of the client's status text for
// the item (0 the item state, 5 the lock, 7 "*" when the repository has a
// newer version), blank-padded, followed by one column the provider adds: how
// the repository changed the item ("A", "D", "R", "M" or blank). Whatever the
// client's text holds after its eighth column is the item's extra text.
//
// A code read here may be shorter than that (an empty one included): a column
// beyond its end counts as blank.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace harbrook::provider {

inline constexpr size_t kStatusTextColumns = 8;

struct StatusCode {
    std::string code;   // nine columns
    std::string extra;  // the client's text after its eighth column
};

// The repository change letter for a client repository change kind: added
// "A", deleted "D", replaced "R", modified "M", blank for anything else.
char RepositoryChangeLetter(int32_t repositoryChangeKind);

// The code and extra text of one status item.
StatusCode MakeStatusCode(std::string_view statusText, int32_t repositoryChangeKind);

// Which of the status bits count as a checkout.
struct StatusSwitches {
    bool considerLock = true;  // a lock held here
    bool considerMod = true;   // a local modification, addition or deletion
    bool considerIde = true;   // a name in the folder's checkout marker file
};

// The MSSCCI status bits of a file with status code `code`;
// `inMarkerFile` tells whether its folder's checkout marker file lists it.
int32_t StatusBits(std::string_view code, bool inMarkerFile, const StatusSwitches& switches);

// The MSSCCI change kind of a file for the IDE's change query: `code` is its
// status code (none when the folder's status does not list it), `onDisk`
// whether the file exists.
int32_t ChangeKind(std::optional<std::string_view> code, bool onDisk);

// Whether the repository has a newer version of the item.
bool IsNewerInRepository(std::string_view code);

}  // namespace harbrook::provider
