// The kept form of a best play: what is written reads back the same, and a damaged form is
// refused with what is wrong.
#include "engine/BestPlay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tenring {
namespace {

using ::testing::HasSubstr;

// A play with a value in each part of the form, so that both tests work from the same one. The
// damage cases below search for its exact values, such as lev5, 12300 and 480, so a change here
// must be made there too.
BestPlay aPlay() {
    BestPlay p;
    p.level = "lev5";
    p.score = 0;
    p.timeMs = 12300;
    p.leftHanded = true;
    p.random = "1 2 3";
    // Covers the shapes a record can take here: named fields holding a number, non-ASCII text or
    // an absent object, and a bare text in place of fields.
    p.records = {{"levelC1", Record{{"coin1", 120.0}, {"name", std::string("é ü")}}},
                 {"levelT2a", std::string("12300")},
                 {"savedSNoption", Record{{"sensNum", 50.0}, {"gone", Absentee{}}}}};
    // Steps may repeat but not go back, and none may lie past the play's 480 steps.
    p.input = {{0, "tap timebanner1.timestart1"}, {0, "key-down right"}, {37, "up 1.25 700.5"}};
    // One checkpoint has a hole and one has none. The digits of 3.0000001 would be lost if numbers
    // were written with the usual six significant digits.
    p.checkpoints = {{1, Point{-12.5, 3.0000001}}, {2, std::nullopt}};
    p.steps = 480;
    return p;
}

TEST(BestPlay, WhatIsKeptReadsBackTheSame) {
    const BestPlay p = aPlay();
    std::string fault;
    const std::optional<BestPlay> back = BestPlay::decode(p.encode(), fault);
    ASSERT_TRUE(back) << fault;
    EXPECT_EQ(back->level, p.level);
    EXPECT_EQ(back->timeMs, p.timeMs);
    EXPECT_TRUE(back->leftHanded);
    EXPECT_EQ(back->random, p.random);
    EXPECT_EQ(back->steps, p.steps);
    // Stops the test on a wrong size, because the loop indexes both lists.
    ASSERT_EQ(back->records.size(), p.records.size());
    for (size_t i = 0; i < p.records.size(); ++i) {
        EXPECT_EQ(back->records[i].first, p.records[i].first);
        EXPECT_TRUE(back->records[i].second == p.records[i].second) << p.records[i].first;
    }
    EXPECT_EQ(back->input, p.input);
    ASSERT_EQ(back->checkpoints.size(), 2u);
    EXPECT_EQ(back->checkpoints[0].score, 1);
    ASSERT_TRUE(back->checkpoints[0].hole);
    EXPECT_EQ(back->checkpoints[0].hole->y, 3.0000001) << "a hole's place is kept exactly";
    EXPECT_FALSE(back->checkpoints[1].hole);
}

TEST(BestPlay, ADamagedFormIsRefusedSayingWhatIsWrong) {
    const std::string good = aPlay().encode();
    // Swaps the first match of a piece of the good form. A piece that is not found fails the test
    // by itself, so a change in how the form is written cannot leave a case undamaged without
    // notice.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    // Each case has one fault, and the message counts entries from 1. Raising the second input's
    // step to 40 puts the blame on the third, whose step 37 is now lower; cutting the play to 20
    // steps blames the third as well, since 37 lies beyond it.
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {"", "no JSON object"},
        {"[1, 2]", "no JSON object"},
        {good.substr(0, good.size() / 2), "no JSON object"},
        {with("\"level\":\"lev5\"", "\"level\":\"\""), "names no level"},
        {with("\"timeMs\":12300", "\"timeMs\":-4"), "its time is no whole number"},
        {with("\"leftHanded\":true", "\"leftHanded\":1"), "left-handed setting"},
        {with("\"levelT2a\",\"12300\"", "\"levelT2a\",[1]"), "its record 2 is damaged"},
        {with("[0,\"key-down", "[40,\"key-down"), "its input 3 is damaged"},  // steps go back
        {with("[0,\"key-down right\"]", "[0]"), "its input 2 is damaged"},
        {with("[2]", "[2,5]"), "its checkpoint 2 is damaged"},
        {with("\"steps\":480", "\"steps\":20"), "its input 3 is damaged"},  // input past the end
    };
    for (const auto& c : cases) {
        std::string fault;
        EXPECT_FALSE(BestPlay::decode(c.text, fault)) << c.text;
        EXPECT_THAT(fault, HasSubstr(c.fault)) << c.text;
    }
}

}  // namespace
}  // namespace tenring
