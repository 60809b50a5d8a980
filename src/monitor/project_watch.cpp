#include "monitor/project_watch.h"

namespace harbrook::monitor {

std::shared_ptr<provider::ProjectWatch> StartProjectWatch(const std::string&) {
    return nullptr;
}

void StopAllProjectWatches() {}

}  // namespace harbrook::monitor
