#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tenring::layout {

using json = nlohmann::json;

// The JSON path of the value the parser is reading, kept by its callback, so that a fault the JSON
// library meets while parsing (bad syntax, a number too large for a double) names where it is.
class ParsePath {
  public:
    bool event(json::parse_event_t e, const json& parsed) {
        switch (e) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                frames_.push_back(Frame{e == json::parse_event_t::array_start, 0, {}, false});
                break;
            case json::parse_event_t::key:
                frames_.back().key = parsed.get<std::string>();
                frames_.back().hasKey = true;
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                frames_.pop_back();
                valueDone();
                break;
            case json::parse_event_t::value:
                valueDone();
                break;
        }
        return true;
    }
    std::string path() const {
        std::string p;
        for (const Frame& f : frames_) {
            if (f.array)
                p += "/" + std::to_string(f.index);
            else if (f.hasKey)
                p += "/" + f.key;
        }
        return p;
    }

  private:
    struct Frame {
        bool array;
        size_t index = 0;  // an array's element being read
        std::string key;   // an object's member being read
        bool hasKey = false;
    };
    void valueDone() {
        if (frames_.empty()) return;
        Frame& f = frames_.back();
        if (f.array)
            ++f.index;
        else
            f.hasKey = false;
    }
    std::vector<Frame> frames_;
};

}  // namespace tenring::layout
