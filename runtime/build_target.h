#pragma once

// Which deliverable this code is compiled into. Shared code that follows a different rule on
// the desktop takes the target as an argument where it can (so both rules are testable in
// either build) and reads this constant only at its outer edge.
enum class BuildTarget { Handheld, Desktop };

// The build rules define exactly one of the two (cmake/SkarnfeldTargets.cmake). Any other
// build would silently follow one target's rules, so it does not compile.
#if defined(SKARNFELD_TARGET_HANDHELD) && !defined(SKARNFELD_TARGET_DESKTOP)
inline constexpr BuildTarget kBuildTarget = BuildTarget::Handheld;
#elif defined(SKARNFELD_TARGET_DESKTOP) && !defined(SKARNFELD_TARGET_HANDHELD)
inline constexpr BuildTarget kBuildTarget = BuildTarget::Desktop;
#else
#error "Unknown build target: define one of SKARNFELD_TARGET_HANDHELD and SKARNFELD_TARGET_DESKTOP"
#endif
