#pragma once

namespace tenring {

class GameRoot;
struct CategoryRow;

// The category select "lmenu".
void registerCategorySelect(GameRoot& root);
// The armory screens "w1" to "w9".
void registerArmory(GameRoot& root);

// A category's completion points over its ten levels (bronze 3, silver 6, gold 10).
int completionTally(GameRoot& root, const CategoryRow& c);

}  // namespace tenring
