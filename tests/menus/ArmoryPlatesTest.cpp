// What the armory's plates tell the player: a locked weapon's plate says LOCKED until the weapon is
// bought, then OWNED, and EQUIPPED while it is the one in use; a refused purchase says how many
// coins are missing. All of it comes from the art and the buy handler: the armory screens add no
// frame task.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../support/ScratchFolder.h"
#include "automation/HeadlessRun.h"

namespace tenring {
namespace {

int runScript(const std::string& script, std::string& errors) {
    test::ScratchFolder dir;
    const std::string file = (dir / "armory.txt").string();
    std::ofstream(file) << script;
    HeadlessOptions o;
    o.layouts = std::string(TENRING_ASSET_DIR) + "/layouts";
    o.soundFolder = TENRING_SOUND_DIR;
    o.script = file;
    std::ostringstream out, err;
    const int status = runHeadless(o, out, err);
    errors = err.str();
    return status;
}

TEST(ArmoryPlates, LockedOwnedEquippedAndTheRefusal) {
    const std::string script = R"(tap play1
tap welcome1
expect tasks ["Strelica1", "moneyRefresh1"]
tap bonus1
expect tasks ["Strelica1", "moneyRefresh1"]
# the free weapon in use
expect equipmark1.equipped.shown true
expect priceText.text "OWNED"
tap wbtn2
expect tasks ["Strelica1", "moneyRefresh1"]
expect locked2.tag.shown true
expect equipmark1.equipped.shown false
expect unlock2.refusal.shown false
# 100 coins of 1200: refused, and the refusal says by how much
print sounds
tap unlock2
expect sounds ["Lock1"]
frames 10
expect unlock2.refusal.shown true
expect unlock2.refusal.missing.text "You need 1100 more"
expect record levelC1 {"coin1": 100}
frames 60
expect unlock2.frame 1
expect unlock2.refusal.shown false
expect locked2.tag.shown true
# the refusal during its play: a second tap still reaches the overlay
tap unlock2
frames 10
tap unlock2
expect sounds ["Lock1", "Lock1"]
frames 80
# bought: the lock's plate fades and leaves the weapon's own plate, OWNED
store levelC1 {"coin1": 1250}
jump gmenu
tap bonus1
tap wbtn2
print sounds
tap unlock2
expect sounds ["Unlock1"]
frames 40
expect locked2.tag.alpha 0
expect unlock2.refusal.shown false
expect equipmark1.equipped.shown false
expect tasks ["Strelica1", "moneyRefresh1"]
# equipped: the mark's frame shows EQUIPPED on this weapon's plate only
tap equip2
expect equipmark1.frame 2
expect equipmark1.equipped.shown true
tap wbtn1
expect equipmark1.equipped.shown false
tap wbtn3
expect equipmark1.equipped.shown false
expect locked3.tag.shown true
# a later visit: the stored position keeps the lock and its plate away
tap menu1a
tap bonus1
tap wbtn2
expect locked2.shown false
expect unlock2.shown false
expect equipmark1.equipped.shown true
# with 0 coins the refusal asks for the whole price
store levelC1 {"coin1": 0}
jump gmenu
tap bonus1
tap a1kateg1
tap wbtn9
tap unlock9
frames 5
expect unlock9.refusal.missing.text "You need 2800 more"
expect record levelC1 {"coin1": 0}
)";
    std::string errors;
    EXPECT_EQ(runScript(script, errors), 0) << errors;
}

}  // namespace
}  // namespace tenring
