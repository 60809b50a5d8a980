#include "monitor/move_path.h"

namespace harbrook::monitor {

bool MovePath(const std::string&, const std::string&) {
    return false;
}

}  // namespace harbrook::monitor
