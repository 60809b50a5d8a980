#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/reg_file_format.h"

namespace harbrook::platform {

// Settings with the semantics of the Windows registry, kept in text files in
// the registry editor's format. Every call reads the file's latest state (any
// process may have written it) and every write is atomic and serialised across
// processes. Paths are below the hive root ("Software\Vestrel Software\...");
// "" is the root itself. Key paths and value names ignore ASCII letter case.
// Failure is reported by the return value only.
enum class Hive { CurrentUser, LocalMachine };

// The hive's file: $HARBROOK_USER_REG or ${XDG_CONFIG_HOME:-$HOME/.config}/harbrook/user.reg,
// $HARBROOK_MACHINE_REG or /etc/harbrook/machine.reg. Empty when no home is known.
std::string RegHiveFile(Hive hive);

bool RegKeyExists(Hive hive, std::string_view path);
// Creates the key and any missing parents; true when it exists afterwards.
bool RegCreateKey(Hive hive, std::string_view path);
// Fails when the key is missing or still has subkeys.
bool RegDeleteKey(Hive hive, std::string_view path);
// Deletes the key with everything below it; fails when it is missing.
bool RegDeleteTree(Hive hive, std::string_view path);

std::optional<RegValue> RegGetValue(Hive hive, std::string_view path, std::string_view name);
// Empty when the value is missing or of another type.
std::optional<std::string> RegGetText(Hive hive, std::string_view path, std::string_view name);
std::optional<uint32_t> RegGetNumber(Hive hive, std::string_view path, std::string_view name);

// Create the key when needed. An empty name is the default value. Text and
// names must not hold CR, LF or NUL (the file has no way to write them).
bool RegSetText(Hive hive, std::string_view path, std::string_view name, std::string_view text);
bool RegSetNumber(Hive hive, std::string_view path, std::string_view name, uint32_t number);
// Fails when the key or the value is missing.
bool RegDeleteValue(Hive hive, std::string_view path, std::string_view name);

// Immediate children's names / the values, in insertion order; empty when
// the key is missing.
std::optional<std::vector<std::string>> RegEnumSubkeys(Hive hive, std::string_view path);
std::optional<std::vector<std::pair<std::string, RegValue>>> RegEnumValues(Hive hive,
                                                                           std::string_view path);

// What callers hold between "open key" and "close": just the hive and the
// path, so it owns nothing. A key deleted after Open reads as empty and is
// created again by a Set.
class RegKey {
  public:
    // Fails when the key does not exist.
    static std::optional<RegKey> Open(Hive hive, std::string_view path);
    static std::optional<RegKey> Create(Hive hive, std::string_view path);

    Hive hive() const { return hive_; }
    const std::string& path() const { return path_; }

    std::optional<RegValue> GetValue(std::string_view name) const;
    std::optional<std::string> GetText(std::string_view name) const;
    std::optional<uint32_t> GetNumber(std::string_view name) const;
    bool SetText(std::string_view name, std::string_view text) const;
    bool SetNumber(std::string_view name, uint32_t number) const;
    bool DeleteValue(std::string_view name) const;
    std::optional<std::vector<std::string>> EnumSubkeys() const;
    std::optional<std::vector<std::pair<std::string, RegValue>>> EnumValues() const;

  private:
    RegKey(Hive hive, std::string path) : hive_(hive), path_(std::move(path)) {}

    Hive hive_;
    std::string path_;
};

}  // namespace harbrook::platform
