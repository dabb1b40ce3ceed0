#pragma once
#include "engine/Record.h"

namespace tenring {

class GameRoot;

// The aim sensitivity. Its working values are `_radius`, `_speedSensX` and `_speedSensY` of
// GameRoot, which the aim reads every frame; the options record `levelO1` keeps them between runs.
// The record is read into the working values only on the main menu's entry, and written from them
// with every change of an option: the values come from the record at that entry and go to it
// everywhere else, so no other code reads or writes the three fields.
namespace sensitivity {

// The defaults before the record is read: radius 50, both divisors 6.
void reset(GameRoot& root);
// The working values from the loaded record, each stored value as a whole number; one that reads
// as no number (or a huge one) leaves its working value as it is.
void load(GameRoot& root);
// One step, +1 up or -1 down: the radius by 10 and both divisors by 1 the other way, each new
// value written to the log, then the record. A step that would leave the radius 10 to 100 or a
// divisor below 1 (taps faster than the buttons' frame-by-frame guard) changes nothing: false.
bool step(GameRoot& root, int direction);
// Writes the options record: the working values, with the changes of the other options.
void save(GameRoot& root, const Record& otherOptions = {});
// The options panel's `sensText` shows the stored sensitivity.
void showStored(GameRoot& root);

}  // namespace sensitivity
}  // namespace tenring
