#pragma once
#include <string>

namespace tenring {

class GameRoot;

// The main menu "gmenu": its entry action, its buttons, the profile and welcome panels.
void registerMainMenu(GameRoot& root);

// The medal counts over the thirty category levels (`statsB`, `statsS`, `statsG`).
void countMedals(GameRoot& root);
// The accuracy text: hits over shots in whole percent, halves rounded up; empty with no hit.
std::string accuracyText(double hits, double misses);

}  // namespace tenring
