/*
 * Pins down how a Value, which is a text, a number or absent, compares, converts and prints. Each
 * test walks a table of cases, and describe() names the operands of a failing row with their kind.
 * The saved records mix texts and numbers, so the rules for mixed operands decide how stored
 * scores and times are judged.
 */
#include "profile/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace tenring {
namespace {

const Value kAbsent = Value::absent();

// Tells the kinds apart because asText() alone does not: the text "50" and the number 50 print
// alike, and absent prints like an empty text.
std::string describe(const Value& v) {
    if (v.isAbsent()) return "absent";
    if (v.isText()) return "text \"" + v.asText() + "\"";
    return "number " + v.asText();
}

// The operands are built straight from literals, so the quotes in a row choose the kind: "50" is a
// text and 50 a number.
struct RuleCase {
    const char* op;
    Value a;
    Value b;
    bool expected;
};

// The kinds of both operands choose the rule. "9" is less than the number 10, but the text "10" is
// less than the text "9", because '1' comes before '9'. Absent equals absent and yet is not at
// most absent, so atMost cannot be built as less or equals.
TEST(ValueRules, ComparisonTable) {
    const std::map<std::string, std::function<bool(const Value&, const Value&)>> ops = {
        {"==", [](const Value& a, const Value& b) { return a.equals(b); }},
        {"<", [](const Value& a, const Value& b) { return a.less(b); }},
        {">", [](const Value& a, const Value& b) { return a.greater(b); }},
        {"<=", [](const Value& a, const Value& b) { return a.atMost(b); }},
        {">=", [](const Value& a, const Value& b) { return a.atLeast(b); }},
    };
    const RuleCase cases[] = {
        // equality, text and number: the text is read as a number
        {"==", "50", 50, true},
        {"==", 50, "50", true},
        {"==", "0", 0, true},
        {"==", "50", 60, false},
        {"==", "50.0", 50, true},
        {"==", "5x", 5, false},
        {"==", "", 0, false},
        // equality, two texts: character by character
        {"==", "gold", "gold", true},
        {"==", "gold", "Gold", false},
        {"==", "50", "50.0", false},
        {"==", 25, 25, true},
        // equality with absent
        {"==", kAbsent, kAbsent, true},
        {"==", kAbsent, "", false},
        {"==", kAbsent, 0, false},
        {"==", "none", kAbsent, false},
        // order, text and number: numeric
        {"<", "50", 60, true},
        {"<", "9", 10, true},
        {">", "9", 10, false},
        {"<=", "15000", 15000, true},
        {"<=", "15100", 15000, false},
        {">=", 15000, "14900", true},
        {"<", 2500, "605", false},
        // order, a text that is no number: false both ways
        {"<", "abc", 60, false},
        {">", "abc", 60, false},
        {"<=", 60, "abc", false},
        {">=", 60, "abc", false},
        // order, two texts: character codes from the first on
        {"<", "00:12.3", "00:15.0", true},
        {"<", "00:15.0", "00:12.3", false},
        {"<", "01:00.0", "00:59.9", false},
        {"<", "10", "9", true},
        {"<", "ab", "abc", true},
        {"<=", "abc", "abc", true},
        {">=", "abc", "abc", true},
        {"<", "abc", "abc", false},
        // order, two numbers
        {"<", 5, 6, true},
        {">=", 6, 6, true},
        // order with absent: always false
        {"<", kAbsent, 5, false},
        {">", kAbsent, 5, false},
        {"<=", kAbsent, 15000, false},
        {">=", kAbsent, 0, false},
        {"<", 5, kAbsent, false},
        {">=", "00:12.3", kAbsent, false},
        {"<=", kAbsent, kAbsent, false},
    };
    for (const RuleCase& c : cases) {
        // The operator must be one of the five names above, since at() throws on an unknown one.
        EXPECT_EQ(ops.at(c.op)(c.a, c.b), c.expected)
            << describe(c.a) << " " << c.op << " " << describe(c.b);
    }
}

// Being set is not the same as being non-zero: 0 and "0" are both set, while absent and the empty
// text are not.
TEST(ValueRules, IsSet) {
    const std::pair<Value, bool> cases[] = {
        {kAbsent, false}, {"", false}, {"0", true}, {0, true}, {"none", true}, {-1, true},
    };
    for (const auto& [v, expected] : cases) EXPECT_EQ(v.isSet(), expected) << describe(v);
}

// The whole text must be a decimal number, with spaces allowed around it but not inside.
// Hexadecimal, "inf" and an unfinished exponent give NaN, while a number too large for a double
// gives infinity.
TEST(ValueRules, TextUsedAsNumber) {
    const std::pair<Value, double> cases[] = {
        {"50", 50},     {" 60 ", 60},        {"2.5", 2.5}, {"-3", -3},  {"+4", 4},
        {"1e3", 1000},  {".5", 0.5},         {"5.", 5},    {605, 605},  {"abc", NAN},
        {"", NAN},      {"0x10", NAN},       {"inf", NAN}, {"1e", NAN}, {"5 5", NAN},
        {kAbsent, NAN}, {"1e999", INFINITY},
    };
    for (const auto& [v, expected] : cases) {
        double got = v.asNumber();
        // NaN is unequal even to itself, so these rows need their own check.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got)) << describe(v) << " gave " << got;
        else
            EXPECT_EQ(got, expected) << describe(v);
    }
}

// Whole numbers print without a decimal point, negative zero prints as 0, and the exponent form
// starts at 1e21. The last row is 2^53 + 1, which a double cannot hold: the literal itself already
// rounds to 9007199254740992.
TEST(ValueRules, NumberShownAsText) {
    const std::pair<Value, const char*> cases[] = {
        {60, "60"},      {2500, "2500"},   {0, "0"},      {-0.0, "0"},
        {-25, "-25"},    {2.5, "2.5"},     {0.1, "0.1"},  {1e20, "100000000000000000000"},
        {1e21, "1e+21"}, {"text", "text"}, {kAbsent, ""}, {9007199254740993.0, "9007199254740992"},
    };
    for (const auto& [v, expected] : cases) EXPECT_EQ(v.asText(), expected) << describe(v);
}

}  // namespace
}  // namespace tenring
