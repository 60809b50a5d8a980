#include "connect_script.h"

#include <strings.h>

#include <cctype>
#include <filesystem>
#include <sstream>

namespace harbrook::host {

namespace {

// The connect dialog's resource and control ids.
constexpr int kConnectDialog = 1000;
constexpr int kUrlCombo = 1000;
constexpr int kModuleCombo = 1002;
constexpr int kLocalPathEdit = 1003;
constexpr int kUrlCreate = 1005;
constexpr int kModuleCreate = 1008;

}  // namespace

// Wraps the text in double quotes and escapes quote, backslash, newline, carriage return and tab;
// every other byte passes through, so a"b becomes "a\"b".
std::string ScriptWord(const std::string& text) {
    std::string word = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                word += "\\\"";
                break;
            case '\\':
                word += "\\\\";
                break;
            case '\n':
                word += "\\n";
                break;
            case '\r':
                word += "\\r";
                break;
            case '\t':
                word += "\\t";
                break;
            default:
                word += c;
        }
    }
    return word + "\"";
}

bool IsMissingLocalRepository(const std::string& url) {
    constexpr char kScheme[] = "file://";
    // A prefix test only: rfind from position 0 can match nowhere but the start.
    if (url.rfind(kScheme, 0) != 0) return false;
    // sizeof counts the terminating null, so one is taken off to skip exactly the seven scheme
    // characters.
    const std::string rest = url.substr(sizeof kScheme - 1);
    const size_t pathAt = rest.find('/');
    // With no slash after the host part there is no path, and nothing is treated as missing.
    if (pathAt == std::string::npos) return false;
    // A folder on another machine is not one to create from here.
    const std::string host = rest.substr(0, pathAt);
    if (!host.empty() && strcasecmp(host.c_str(), "localhost") != 0) return false;
    std::string folder;
    for (size_t i = pathAt; i < rest.size(); ++i) {
        // Both hex digits must lie inside the string, so "%20" decodes to a space while a trailing
        // "%4" is copied as it stands.
        if (rest[i] == '%' && i + 2 < rest.size() &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 1])) != 0 &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2])) != 0) {
            folder += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            folder += rest[i];
        }
    }
    std::error_code error;
    // False when the existence check itself fails, so an unreadable location is never reported as
    // missing.
    return !std::filesystem::exists(folder, error) && !error;
}

std::string ConnectScript(const ConnectAnswers& answers) {
    const std::string indent = "  ";
    std::string script = "# Written by scchost bind from its flags.\n";
    script += "dialog " + std::to_string(kConnectDialog) + "\n";
    script += indent + "type " + std::to_string(kUrlCombo) + " " + ScriptWord(answers.url) + "\n";
    if (answers.createRepository) script += indent + "click " + std::to_string(kUrlCreate) + "\n";
    // The module before the local path: changing the module rewrites the
    // local path's last part.
    script +=
        indent + "type " + std::to_string(kModuleCombo) + " " + ScriptWord(answers.module) + "\n";
    // Pressed whatever the module is; ErrorBoxTexts will not see the "Error creating module" box,
    // which is answered with ok.
    script += indent + "click " + std::to_string(kModuleCreate) + "\n";
    script += indent + "type " + std::to_string(kLocalPathEdit) + " " +
              ScriptWord(answers.localPath) + "\n";
    script += indent + "ok\nend\n";
    // The repository kind: FSFS ("No"), the file-system back end.
    if (answers.createRepository) script += "box \"create _NEW_ SVN repository\" no\n";
    script += "box \"Error creating module\" ok\n";
    script += "box \"Specified local folder does not exist\" yes\n";
    // A failed binding's reason: answered here, printed by the host.
    script += "box \"SVN error\" ok repeat\n";
    return script;
}

std::vector<std::string> ErrorBoxTexts(const std::string& transcript) {
    // The head ends at the opening quote of the box's text, so the scan starts on its first
    // character.
    const std::string head = "box " + ScriptWord("SVN error") + " \"";
    std::vector<std::string> texts;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(head, 0) != 0) continue;
        std::string text;
        // Stops at the first unescaped quote; whatever follows on the line is ignored.
        for (size_t i = head.size(); i < line.size() && line[i] != '"'; ++i) {
            // A backslash that ends the line is kept as a literal character.
            if (line[i] != '\\' || i + 1 == line.size()) {
                text += line[i];
                continue;
            }
            const char escaped = line[++i];
            // Escapes other than n, r and t give the character itself, which undoes ScriptWord's
            // \" and \\.
            text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
        }
        texts.push_back(text);
    }
    return texts;
}

}  // namespace harbrook::host
