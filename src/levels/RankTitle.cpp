#include "levels/RankTitle.h"

#include <string>

#include "catalogue/CategoryRow.h"
#include "levels/Medals.h"
#include "shell/GameRoot.h"

namespace tenring {

void refreshRankTitle(GameRoot& root) {
    std::string title = "Novice", panel = "LVL: Novice";
    // A medal on the sixth level of a category, or gold on the last category's last drill, earns
    // a title; the last that holds decides.
    for (const CategoryRow& c : categories())
        if (medalOfText(root.saved.field(medalCopy(c, 6), "medal1")) != Medal::None)
            title = c.rankTitle, panel = c.rankPanel;
    if (timedMedal(root.openStore(), *categories().back().level10) == Medal::Gold)
        title = "Elite", panel = "LVL: Elite";
    // Screens show the title, the panel, or both.
    if (DisplayObject* t = root.find("rank1a")) t->setText(title);
    if (DisplayObject* p = root.find("profile1b.rankIN1")) p->setText(panel);
}

}  // namespace tenring
