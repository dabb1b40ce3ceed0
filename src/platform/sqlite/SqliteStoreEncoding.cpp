// How a value is kept in a row of the save (declared with the store in SqliteStore.h): a record
// as a JSON object with its fields in order, a plain text as a JSON string.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/sqlite/SqliteStore.h"

namespace tenring {

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

namespace {

// Appends a text as a JSON string. Plain printable ASCII, which is what the game's names and
// texts are, is copied as it stands; anything else goes through the JSON library, which escapes
// it and replaces bytes that are no UTF-8.
void appendJsonText(std::string& out, const std::string& s) {
    const bool plain = std::all_of(
        s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) {
        out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += s;
    out += '"';
}

void appendJsonNumber(std::string& out, double d) {
    // Whole numbers are written without a fraction; they still read back as numbers.
    if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(d)).ptr;
        out.append(buf, end);
        return;
    }
    // JSON has no NaN or infinity: such a number is stored as null and reads absent.
    out += std::isfinite(d) ? Json(d).dump() : "null";
}

// Builds a record straight from the parser's events, in one pass: a record of any size decodes
// in time proportional to its text. A name given twice keeps its first place and its last value.
class RecordReader : public nlohmann::json_sax<Json> {
  public:
    std::optional<StoredValue> result;

    bool null() override { return scalar(Absentee{}); }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t v) override { return scalar(double(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(double(v)); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(double(v)); }
    bool string(string_t& v) override {
        if (depth_ == 0) {
            result = StoredValue(std::move(v));
            return true;
        }
        return scalar(std::move(v));
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        if (depth_++ != 0) return false;  // a field holding an object
        record_.emplace();
        return true;
    }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        --depth_;
        result = StoredValue(std::move(*record_));
        return true;
    }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool scalar(FieldValue v) {
        if (depth_ != 1) return false;  // a bare number or null
        record_->set(key_, std::move(v));
        return true;
    }
    int depth_ = 0;
    std::string key_;
    std::optional<Record> record_;
};

}  // namespace

std::string SqliteStore::encode(const StoredValue& value) {
    std::string out;
    if (const std::string* s = std::get_if<std::string>(&value)) {
        appendJsonText(out, *s);
        return out;
    }
    const Record& record = std::get<Record>(value);
    // A name given twice is written once, in its first place, with its last value.
    const bool twice = std::any_of(record.begin(), record.end(),
                                   [&record](const Field& f) { return record.find(f.name) != &f; });
    std::unordered_map<std::string_view, const Field*> last;
    if (twice)
        for (const Field& f : record) last[f.name] = &f;
    out.reserve(16 * record.size() + 2);
    out += '{';
    for (const Field& f : record) {
        if (twice && record.find(f.name) != &f) continue;
        if (out.size() > 1) out += ',';
        appendJsonText(out, f.name);
        out += ':';
        const FieldValue& v = twice ? last[f.name]->value : f.value;
        if (const std::string* s = std::get_if<std::string>(&v))
            appendJsonText(out, *s);
        else if (const double* d = std::get_if<double>(&v))
            appendJsonNumber(out, *d);
        else
            out += "null";  // an absent field
    }
    out += '}';
    return out;
}

std::optional<StoredValue> SqliteStore::decode(const std::string& text) {
    RecordReader reader;
    if (!Json::sax_parse(text, &reader)) return std::nullopt;
    return std::move(reader.result);
}

}  // namespace tenring
