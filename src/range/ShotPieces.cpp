#include <string>

#include "range/Aim.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

// Every named piece of the shot cycle, by family. The screens register them by these names in the
// order that lets the statistics and ring tasks see a shot before its resolver parks it.
const char* const kFireHandlers[] = {"rpClick",  "rClick",   "r2Click",  "rpBClick", "rBClick",
                                     "r2BClick", "r2CClick", "rB2Click", "rB4Click"};

std::vector<std::string> shotTaskNames() {
    std::vector<std::string> names = {"arrayFrame",
                                      "stats1a",
                                      "stats1b",
                                      "stats1c",
                                      "cpuScore1",
                                      "cpuScore2e",
                                      "saveScore2e",
                                      "moveBulletBullet",
                                      "moveBulletBullet8L11",
                                      "moveBulletBullet8L12",
                                      "moveBulletBullet8L13",
                                      "moveBulletBullet9L14",
                                      "moveBulletBullet9L15",
                                      "moveBulletBulletL5",
                                      "moveBulletBulletL10",
                                      "moveBulletBulletL5b",
                                      "moveBulletBulletL10b"};
    for (int i = 2; i <= 8; ++i) names.push_back("moveBulletBullet" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) names.push_back("moveBulletBulletSa" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) names.push_back("moveBulletBulletS" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) names.push_back("moveBulletBulletB" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("metaBod" + std::to_string(i));
    for (const char* suffix : {"", "b", "d"})
        for (int i = 1; i <= 9; ++i)
            if (i != 5) names.push_back("saveScore" + std::to_string(i) + suffix);
    return names;
}

}  // namespace

void defineShotPieces(GameRoot& root) {
    // The shot cycle's behaviour is not armed yet: these entries hold their names and places.
    for (const char* name : kFireHandlers) root.defineHandler(name, [](const PointerInfo&) {});
    for (const auto& name : shotTaskNames()) root.defineTask(name, [] {});
}

}  // namespace tenring
