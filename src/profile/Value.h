#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

namespace tenring {

// A stored value read through the game's comparison rules: a text, a number or absent.
// Every comparison of stored values goes through here; nothing else looks inside a FieldValue.
//
//   equals  text ~ number   the text read as a decimal number ("50" equals 50, "x" equals nothing)
//           text ~ text     character by character
//           absent ~ absent true; absent equals nothing else (not "", not 0)
//   less, greater, atMost, atLeast
//           text ~ number   numeric, the text read as a number; a text that is no number: false
//           text ~ text     by character codes from the first character on
//           with absent     false
//   isSet   false for absent and for the empty text, true for everything else (0 included)
class Value {
  public:
    Value() = default;  // absent
    Value(FieldValue v) : v_(std::move(v)) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(const char* text) : v_(std::string(text)) {}
    Value(double number) : v_(number) {}
    Value(int number) : v_(static_cast<double>(number)) {}

    static Value absent() { return Value(); }

    bool isAbsent() const { return std::holds_alternative<Absentee>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    const FieldValue& raw() const { return v_; }

    bool equals(const Value& other) const;
    bool less(const Value& other) const;
    bool greater(const Value& other) const { return other.less(*this); }
    bool atMost(const Value& other) const;
    bool atLeast(const Value& other) const { return other.atMost(*this); }
    bool isSet() const;

    // The value used as a number: a text is read as a decimal number; NaN for absent and for a
    // text that is no number (so every order test with the result is false).
    double asNumber() const;
    // The number this value stands for, if it stands for one.
    std::optional<double> number() const;
    // The value shown as text: numbers in decimal without a fraction when whole, texts as they
    // are, absent as the empty text.
    std::string asText() const;

    // A decimal number ("50", "-3", "2.5", "1e3"; surrounding blanks allowed), or nothing.
    static std::optional<double> parseNumber(std::string_view text);
    static std::string formatNumber(double number);

  private:
    // -1, 0, 1, or nothing when the two cannot be ordered.
    std::optional<int> compare(const Value& other) const;

    FieldValue v_;
};

}  // namespace tenring
