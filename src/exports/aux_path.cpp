#include "exports/aux_path.h"

#include <mutex>

#include "provider/provider_lock.h"

namespace harbrook::exports {
namespace {

std::string& RememberedText() {
    static std::string text;
    return text;
}

}  // namespace

AuxPathValues ParseAuxPath(std::string_view auxPath) {
    AuxPathValues values;
    bool first = true;
    size_t position = 0;
    while (position < auxPath.size()) {
        if (auxPath[position] == '|') {
            ++position;
            continue;
        }
        size_t end = auxPath.find('|', position);
        if (end == std::string_view::npos) {
            end = auxPath.size();
        }
        const std::string_view token = auxPath.substr(position, end - position);
        position = end;
        if (first) {
            values[kAuxProjectKey] = std::string(token);
            first = false;
            continue;
        }
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            continue;
        }
        values[std::string(token.substr(0, colon))] = std::string(token.substr(colon + 1));
    }
    if (first) {
        values[kAuxProjectKey] = std::string();
    }
    return values;
}

std::string MakeAuxPath(const std::string& url, const std::string& user,
                        const std::string* revision) {
    std::string auxPath = url + "|user:" + user;
    if (revision != nullptr) {
        auxPath += "|rev:" + *revision;
    }
    return auxPath;
}

std::string RememberedAuxPath() {
    const std::lock_guard guard(provider::ProviderLock());
    return RememberedText();
}

void RememberAuxPath(const std::string& auxPath) {
    const std::lock_guard guard(provider::ProviderLock());
    RememberedText() = auxPath;
}

}  // namespace harbrook::exports
