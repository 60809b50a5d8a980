#pragma once

// Small file helpers the platform tests share.

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace harbrook::platform::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TestFolder {
  public:
    TestFolder() : folder_(TempFolder::Create("hbt")) {
        EXPECT_TRUE(folder_.has_value()) << "cannot create a temporary folder";
    }
    const std::string& Path() const { return folder_ ? folder_->Path() : none_; }

  private:
    std::optional<TempFolder> folder_;
    std::string none_;
};

// The names in a folder, in byte order; none for a folder that cannot be
// read.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What the Windows registry editor exports: UTF-16LE with a byte-order mark.
inline std::string Utf16le(std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

inline std::string WithCrlf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

}  // namespace harbrook::platform::testing
