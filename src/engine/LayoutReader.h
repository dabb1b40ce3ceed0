/*
 * Checks JSON values against an expected type or range and turns them into C++ values, throwing
 * LayoutError with the file, the JSON path and the expectation at the first mismatch. Callers pass
 * each value together with its path, since the reader stores just the file name. For an object,
 * fields hands each value and its extended path to the parser registered for that key, and that
 * parser calls the checks, or fields again for a nested object.
 */
#pragma once
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Layout.h"

namespace tenring::layout {

using json = nlohmann::json;

// Walks one file's JSON, keeping the JSON path of the value under inspection for messages.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Never returns, so the checks can go straight on to use the value after their test.
    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw LayoutError(file_, path, what);
    }
    const std::string& file() const { return file_; }

    // Hands back the reference it was given, so the result lives only as long as v.
    const json& object(const json& v, const std::string& path) const {
        if (!v.is_object()) fail(path, "expected an object");
        return v;
    }
    const json& array(const json& v, const std::string& path) const {
        if (!v.is_array()) fail(path, "expected an array");
        return v;
    }
    double number(const json& v, const std::string& path) const {
        if (!v.is_number()) fail(path, "expected a number");
        double d = v.get<double>();
        if (!std::isfinite(d)) fail(path, "expected a finite number");
        return d;
    }
    // The upper limit of 1000000 applies to every caller and keeps the cast to int lossless. A
    // JSON 3.0 is held as a float, so it is refused.
    int whole(const json& v, const std::string& path, int min) const {
        if (!v.is_number_integer()) fail(path, "expected a whole number");
        long long n = v.get<long long>();
        if (n < min || n > 1000000)
            fail(path, "expected a whole number from " + std::to_string(min));
        return int(n);
    }
    bool boolean(const json& v, const std::string& path) const {
        if (!v.is_boolean()) fail(path, "expected true or false");
        return v.get<bool>();
    }
    std::string string(const json& v, const std::string& path) const {
        if (!v.is_string()) fail(path, "expected a string");
        return v.get<std::string>();
    }
    Color color(const json& v, const std::string& path) const {
        auto c = Color::parse(string(v, path));
        if (!c) fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return *c;
    }
    Point point(const json& v, const std::string& path) const {
        if (!v.is_array() || v.size() != 2) fail(path, "expected a point [x, y]");
        return {number(v[0], path + "/0"), number(v[1], path + "/1")};
    }

    // Calls the parser of each key; an unknown key is refused.
    void fields(const json& v, const std::string& path,
                const std::map<std::string, std::function<void(const json&, const std::string&)>>&
                    parsers) const {
        object(v, path);
        // Keys arrive in sorted order, not as written, so a parser must not count on a later key
        // having been read. A missing key calls nothing and leaves the caller's default.
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto p = parsers.find(it.key());
            const std::string sub = path + "/" + it.key();
            if (p == parsers.end()) fail(sub, "unknown key \"" + it.key() + "\"");
            p->second(it.value(), sub);
        }
    }

  private:
    std::string file_;
};

}  // namespace tenring::layout
