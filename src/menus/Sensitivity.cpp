/*
 * Keeps the working sensitivity, a radius and two speed divisors, in step with the stored options.
 * The values start from `reset`, take what `load` can read, move together in `step` and go back to
 * the record through `save`.
 */
#include "menus/Sensitivity.h"

#include <cmath>
#include <string>

#include "profile/SaveRecord.h"
#include "profile/Value.h"
#include "shell/GameRoot.h"

namespace tenring::sensitivity {
namespace {

constexpr int kRadiusStep = 10;
constexpr int kRadiusMin = 10, kRadiusMax = 100;

// A stored whole number for a working value; an unreadable one leaves the value as it was.
void takeWhole(int32_t& out, const Value& v) {
    const double d = v.asNumber();
    // The bound keeps the cast within int32_t; 12.7 becomes 12.
    if (std::isfinite(d) && std::fabs(d) < 1e9) out = int32_t(std::trunc(d));
}

}  // namespace

void reset(GameRoot& root) {
    root._radius = 50;
    root._speedSensX = root._speedSensY = 6;
}

void load(GameRoot& root) {
    takeWhole(root._radius, root.saved.field("savedSNoption", "sensNum"));
    takeWhole(root._speedSensX, root.saved.field("savedSNoption", "speedXNum"));
    takeWhole(root._speedSensY, root.saved.field("savedSNoption", "speedYNum"));
}

// From 50/6/6 a step up gives 60/5/5, and the range runs from 10/10/10 to 100/1/1. A refused step
// changes and saves nothing.
bool step(GameRoot& root, int direction) {
    const int radius = root._radius + direction * kRadiusStep;
    const int divX = root._speedSensX - direction, divY = root._speedSensY - direction;
    if (radius < kRadiusMin || radius > kRadiusMax || divX < 1 || divY < 1) return false;
    root._radius = radius;
    root._speedSensX = divX;
    root._speedSensY = divY;
    DebugLog& log = root.engine.log();
    log.write(std::to_string(radius));
    log.write(std::to_string(divX));
    log.write(std::to_string(divY));
    save(root);
    return true;
}

// Writes the working values with every option, so a save before `load` would store the defaults
// over the player's own.
void save(GameRoot& root, const Record& otherOptions) {
    Record changes = {{"sensNum", double(root._radius)},
                      {"speedXNum", double(root._speedSensX)},
                      {"speedYNum", double(root._speedSensY)}};
    for (const Field& f : otherOptions) changes.push_back(f);
    saveRecord(root.openStore(), root.saved, "levelO1", changes);
}

// Reads the record, not `_radius`, so a changed value must be saved first.
void showStored(GameRoot& root) {
    root.obj("menu99.sensText").setText(root.saved.field("savedSNoption", "sensNum").asText());
}

}  // namespace tenring::sensitivity
