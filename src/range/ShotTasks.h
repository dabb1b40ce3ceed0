#pragma once

namespace tenring::range {

// The frame tasks of the shot cycle that are no family: the decal walk and the shot statistics.
inline constexpr const char* arrayFrame = "arrayFrame";
inline constexpr const char* stats1a = "stats1a";  // paper targets
inline constexpr const char* stats1b = "stats1b";  // the plate-row drills
inline constexpr const char* stats1c = "stats1c";  // the plates-on-stands drills

}  // namespace tenring::range
