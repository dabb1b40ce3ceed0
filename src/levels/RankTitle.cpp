#include "levels/RankTitle.h"

#include <string>

#include "levels/Categories.h"
#include "levels/Medals.h"
#include "shell/GameRoot.h"

namespace tenring {

void refreshRankTitle(GameRoot& root) {
    std::string title = "Novice", panel = "LVL: Novice";
    // A medal on the sixth level of a category, or gold on the last drill, earns a title.
    auto medalled = [&](int c) {
        return medalOfText(root.saved.field(medalCopy(category(c), 6), "medal1")) != Medal::None;
    };
    if (medalled(1)) title = " Advanced", panel = "LVL: Advanced";
    if (medalled(2)) title = "Expert", panel = "LVL: Expert";
    if (medalled(3)) title = "Master", panel = "LVL: Master";
    if (timedMedal(root.openStore(), *category(3).level10) == Medal::Gold)
        title = "Elite", panel = "LVL: Elite";
    // Screens show the title, the panel, or both.
    if (DisplayObject* t = root.find("rank1a")) t->setText(title);
    if (DisplayObject* p = root.find("profile1b.rankIN1")) p->setText(panel);
}

}  // namespace tenring
