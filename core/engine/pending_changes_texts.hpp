// The fixed texts of the overview's pending changes: the scope word each
// plan's reasons are listed under, and how a row's line and key are joined.
#pragma once

namespace courtlark::pending_changes_texts {

inline constexpr const char* kScopePools = "Pools";
inline constexpr const char* kScopeSchedule = "Schedule";
inline constexpr const char* kScopePlayoffs = "Playoffs";

// "{scope}: {title}".
inline constexpr const char* kLineSeparator = ": ";
// "{scope}-{reason id}-{index}", unique within the list.
inline constexpr char kKeySeparator = '-';

}  // namespace courtlark::pending_changes_texts
