#pragma once

// Which deliverable this code is compiled into. Shared code that follows a different rule on
// the desktop takes the target as an argument where it can (so both rules are testable in
// either build) and reads this constant only at its outer edge.
enum class BuildTarget { Handheld, Desktop };

#if defined(SKARNFELD_TARGET_DESKTOP)
inline constexpr BuildTarget kBuildTarget = BuildTarget::Desktop;
#else
inline constexpr BuildTarget kBuildTarget = BuildTarget::Handheld;
#endif
