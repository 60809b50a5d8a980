#pragma once

// The icons of the repository graph's nodes, 16 x 16, one per node kind.

namespace harbrook::resources {

inline constexpr int kGraphRevisionIcon = 1045;
inline constexpr int kGraphOriginIcon = 1040;
inline constexpr int kGraphCopyIcon = 1041;
inline constexpr int kGraphReplacementIcon = 1044;
inline constexpr int kGraphDeletionIcon = 1043;
inline constexpr int kGraphLatestChangeIcon = 1046;

}  // namespace harbrook::resources
