#pragma once
#include <array>

namespace tenring {

class GameRoot;

namespace range {

// One ring task: the rings `bod<firstRing>` to `bod10` tested outermost first.
struct RingTaskRow {
    const char* name;
    int firstRing;
    const char* notification;  // played on a 10
};

// name, first ring tested, notification on a 10
inline constexpr RingTaskRow metaBod1{"metaBod1", 1, "hitNotif2"};
inline constexpr RingTaskRow metaBod2{"metaBod2", 5, "hitNotif2"};
inline constexpr RingTaskRow metaBod3{"metaBod3", 8, "hitNotif2"};
inline constexpr RingTaskRow metaBod4{"metaBod4", 1, "hitNotif3"};
inline constexpr RingTaskRow metaBod5{"metaBod5", 7, "hitNotif2"};

inline constexpr std::array<RingTaskRow, 5> kRingTasks = {metaBod1, metaBod2, metaBod3, metaBod4,
                                                          metaBod5};
static_assert(kRingTasks.size() == 5, "five ring tasks");

// One frame of scoring by the rings: the one behaviour of every ring task.
void scoreRings(GameRoot& root, const RingTaskRow& row);
// Defines every ring task in the root by its row's name.
void defineRingTasks(GameRoot& root);

}  // namespace range
}  // namespace tenring
