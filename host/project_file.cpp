#include "project_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace harbrook::host {

namespace {

constexpr char kLocal[] = "local";
constexpr char kProject[] = "project";
constexpr char kAux[] = "aux";
constexpr char kUser[] = "user";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool HasLineBreak(const std::string& value) {
    return value.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

std::optional<ProjectBinding> ReadProjectFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the project file " + path + " (bind a project first)";
        return std::nullopt;
    }
    ProjectBinding binding;
    std::string line;
    while (std::getline(in, line)) {
        const std::string text = Trimmed(line);
        if (text.empty() || text[0] == '#') continue;
        const size_t equals = text.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = Trimmed(text.substr(0, equals));
        // Values keep inner blanks; only the one blank after "=" is layout.
        std::string value = text.substr(equals + 1);
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        if (key == kLocal) {
            binding.localPath = value;
        } else if (key == kProject) {
            binding.projectName = value;
        } else if (key == kAux) {
            binding.auxPath = value;
        } else if (key == kUser) {
            binding.user = value;
        }
    }
    if (binding.localPath.empty() || binding.projectName.empty()) {
        *error = "the project file " + path + " lacks the local path or the project name";
        return std::nullopt;
    }
    return binding;
}

bool WriteProjectFile(const std::string& path, const ProjectBinding& binding, std::string* error) {
    for (const std::string* value :
         {&binding.localPath, &binding.projectName, &binding.auxPath, &binding.user}) {
        if (HasLineBreak(*value)) {
            *error = "a binding string holds a line break; the project file is not written";
            return false;
        }
    }
    std::ostringstream text;
    text << "# Project binding written by scchost; the provider reads these back on open.\n"
         << kLocal << " = " << binding.localPath << '\n'
         << kProject << " = " << binding.projectName << '\n'
         << kAux << " = " << binding.auxPath << '\n'
         << kUser << " = " << binding.user << '\n';
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) {
            *error = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        *error = "cannot write the project file " + path + ": " + renameError.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string ProjectFilePath(const std::string& explicitPath) {
    if (!explicitPath.empty()) return explicitPath;
    if (const char* fromEnvironment = std::getenv("HARBROOK_PROJECT");
        fromEnvironment != nullptr && *fromEnvironment != 0) {
        return fromEnvironment;
    }
    return "scchost.project";
}

}  // namespace harbrook::host
