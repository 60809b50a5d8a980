#include "provider/monitoring_hooks.h"

namespace harbrook::provider {

void StartRemoveRenameMonitor() {}

std::thread StartProjectWatch(CSccProvider&, platform::Event&) {
    return {};
}

}  // namespace harbrook::provider
