#pragma once
#include <memory>
#include <string>

#include "engine/LayoutReader.h"
#include "engine/Timeline.h"

namespace tenring::layout {

// A timeline as a layout writes it: its frames, labels, holds, keyframes and frame actions, each
// checked against its frame count and labels.
std::shared_ptr<const TimelineDef> parseTimeline(const Reader& r, const json& v,
                                                 const std::string& path);

}  // namespace tenring::layout
