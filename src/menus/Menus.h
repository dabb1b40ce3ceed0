#pragma once

namespace tenring {

class GameRoot;
struct CategoryRow;

// The frame tasks of the menus, by name: the options panel's display and volume, and the coin
// text of the main menu and of the category select.
inline constexpr const char* Strelica1 = "Strelica1";
inline constexpr const char* moneyRefresh1 = "moneyRefresh1";
inline constexpr const char* moneyRefresh2 = "moneyRefresh2";

// The category select "lmenu".
void registerCategorySelect(GameRoot& root);
// The armory screens "w1" to "w9".
void registerArmory(GameRoot& root);

// A category's completion points over its ten levels (bronze 3, silver 6, gold 10).
int completionTally(GameRoot& root, const CategoryRow& c);

}  // namespace tenring
