#include "exports/aux_path.h"

#include <mutex>

#include "infra/process_tables.h"
#include "provider/provider_lock.h"

namespace harbrook::exports {
namespace {

// What a binding chose stands in for the providers that still live; the
// last one's end forgets it like the rest of their state.
class RememberedAuxPathTable final : public infra::ProcessTable {
  public:
    std::string text;  // ProviderLock()

    void Clear() override {
        const std::lock_guard guard(provider::ProviderLock());
        text.clear();
    }

  private:
    infra::ProcessTableRegistration registration_{*this};
};

// Built at load, as the provider's tables are, so that registering it never
// takes the table list's lock under ProviderLock().
RememberedAuxPathTable remembered;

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
    return remembered.text;
}

void RememberAuxPath(const std::string& auxPath) {
    const std::lock_guard guard(provider::ProviderLock());
    remembered.text = auxPath;
}

}  // namespace harbrook::exports
