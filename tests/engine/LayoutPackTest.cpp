#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "../support/ScratchFolder.h"
#include "automation/HeadlessRun.h"
#include "engine/Layout.h"

#include <nlohmann/json.hpp>

namespace tenring {
namespace {

const std::string kShipped = std::string(TENRING_ASSET_DIR) + "/layouts";

// Every field of a node, of all below it and of the symbols they are instances of, written out by
// hand so that a field the pack forgets shows as a difference.
class Describe {
  public:
    explicit Describe(const LayoutLibrary& lib) : lib_(lib) {}
    std::string str() const { return out_.str(); }

    void node(const NodeDef& n) {
        out_ << "{" << n.name << "|" << n.symbol << "|" << n.className << "|";
        if (!n.symbol.empty() && described_.insert(n.symbol).second) node(lib_.symbol(n.symbol));
        for (const auto* v :
             {&n.x, &n.y, &n.scaleX, &n.scaleY, &n.rotation, &n.alpha, &n.width, &n.height})
            opt(*v);
        for (const auto* b : {&n.visible, &n.takesTaps, &n.childrenTakeTaps}) opt(*b);
        if (n.shapes)
            for (const Shape& s : *n.shapes) shape(s);
        if (n.text) text(*n.text);
        out_ << "content:" << n.textContent.value_or("-") << "|";
        if (n.clip) num(n.clip->x), num(n.clip->y), num(n.clip->w), num(n.clip->h);
        out_ << n.mask << "|" << n.before << "|";
        if (n.timeline) timeline(*n.timeline);
        out_ << n.file << n.path << "|";
        for (const NodeDef& c : n.children) node(c);
        out_ << "}";
    }

  private:
    void num(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g,", v);
        out_ << buf;
    }
    void colour(const Color& c) {
        out_ << int(c.r) << "." << int(c.g) << "." << int(c.b) << "." << int(c.a) << ",";
    }
    template <class T>
    void opt(const std::optional<T>& v) {
        if (!v)
            out_ << "-,";
        else if constexpr (std::is_same_v<T, bool>)
            out_ << *v << ",";
        else
            num(*v);
    }
    void shape(const Shape& s) {
        out_ << "shape" << int(s.kind) << ":";
        for (double v : {s.x, s.y, s.w, s.h, s.r, s.r2}) num(v);
        for (const Point& p : s.points) num(p.x), num(p.y);
        colour(s.fill.from);
        if (s.fill.to) colour(*s.fill.to);
        for (double v : {s.fill.x1, s.fill.y1, s.fill.x2, s.fill.y2}) num(v);
        out_ << s.fill.none << (s.stroke ? "stroke" : "") << ",";
        if (s.stroke) colour(s.stroke->color), num(s.stroke->width);
    }
    void text(const TextField& t) {
        out_ << "text:" << t.text << "|";
        colour(t.color);
        num(t.size);
        out_ << int(t.align) << t.bold << ",";
        for (double v : {t.x, t.y, t.w, t.h}) num(v);
    }
    void timeline(const TimelineDef& tl) {
        out_ << "timeline:" << tl.totalFrames << tl.autoplay << ",";
        for (const auto& [label, frame] : tl.labels) out_ << label << "@" << frame << ",";
        for (const auto& [frame, list] : tl.actions)
            for (const FrameAction& a : list) {
                out_ << frame << ":" << a.index();
                if (auto* s = std::get_if<PlaySoundAction>(&a)) out_ << s->sound;
                if (auto* g = std::get_if<GotoAction>(&a)) out_ << g->frame << g->label << g->play;
                out_ << ",";
            }
        for (const auto& [child, keys] : tl.keys)
            for (const Keyframe& k : keys) {
                out_ << child << k.frame << ":";
                for (const auto* v : {&k.x, &k.y, &k.rotation, &k.scaleX, &k.scaleY, &k.alpha})
                    opt(*v);
                opt(k.visible);
                out_ << k.ease << ",";
            }
    }
    const LayoutLibrary& lib_;
    std::set<std::string> described_;
    std::ostringstream out_;
};

std::string describe(const LayoutLibrary& lib, const std::string& label) {
    const ScreenDef screen = lib.screen(label);
    Describe d(lib);
    for (const auto& c : screen.children) d.node(c);
    std::string shared;
    for (const auto& s : screen.shared) shared += s + ",";
    return shared + d.str();
}

// The shipped layouts, packed as the build packs them.
class LayoutPack : public ::testing::Test {
  protected:
    void SetUp() override {
        json_.loadFolder(kShipped);
        json_.writePack(pack_.string());
    }
    LayoutLibrary json_;
    test::ScratchFolder folder_{"tenring-pack"};
    std::filesystem::path pack_ = folder_ / "layouts.pack";
};

TEST_F(LayoutPack, EveryScreenAndSymbolComesBackFromThePackAsItWasWritten) {
    LayoutLibrary packed;
    packed.loadPack(pack_.string());
    ASSERT_EQ(packed.screenLabels(), json_.screenLabels());
    for (const auto& label : json_.screenLabels()) {
        SCOPED_TRACE(label);
        EXPECT_EQ(describe(packed, label), describe(json_, label));
    }
    for (const char* name : {"OptionsPanel", "RewardButton"}) {
        Describe a(packed), b(json_);
        a.node(packed.symbol(name)), b.node(json_.symbol(name));
        EXPECT_EQ(a.str(), b.str()) << name;
    }
    EXPECT_FALSE(packed.hasSymbol("NoSuchSymbol"));
    EXPECT_FALSE(packed.hasScreen("nosuchscreen"));
    // A pack written again from what was read from a pack is the same file.
    const auto again = folder_ / "again.pack";
    packed.writePack(again.string());
    EXPECT_EQ(test::fileBytes(again), test::fileBytes(pack_));
}

TEST_F(LayoutPack, ADamagedPackIsRefusedNamingTheFileAndTheFault) {
    const std::string good = test::fileBytes(pack_);
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a layout pack"},
        {"JSON in its place", R"({"screens": {}})", "not a layout pack"},
        {"another version", good.substr(0, 16) + '\x07' + good.substr(17), "another version (7)"},
        {"a byte changed",
         good.substr(0, good.size() / 2) + char(good[good.size() / 2] ^ 1) +
             good.substr(good.size() / 2 + 1),
         "do not match its checksum"},
        {"cut short", good.substr(0, good.size() - 100), "do not match its checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder_ / "damaged.pack";
        test::writeBytes(file, c.bytes);
        LayoutLibrary lib;
        try {
            lib.loadPack(file.string());
            ADD_FAILURE() << "loaded";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.file, file.string());
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // The runner stops with the status of a bad layout, as it does for a bad layout file.
    HeadlessOptions o;
    o.layouts = (folder_ / "damaged.pack").string();
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_NE(err.str().find(o.layouts + ": "), std::string::npos) << err.str();
}

// A game reads its records from the pack it opened: a build that puts a new pack in its place
// changes nothing for it, and a pack written over in place is found out, not misread.
TEST_F(LayoutPack, ARunningGameKeepsItsPackWhenANewOneIsPutInItsPlace) {
    LayoutLibrary other;
    other.loadText(R"({"screens": {"gmenu": {}, "lmenu": {}}})", "other.json");
    const std::string expected = describe(json_, "gmenu");

    LayoutLibrary renamed;
    renamed.loadPack(pack_.string());
    other.writePack(pack_.string());  // as the build writes it: a new file, renamed into place
    EXPECT_EQ(describe(renamed, "gmenu"), expected);

    json_.writePack(pack_.string());
    LayoutLibrary overwritten;
    overwritten.loadPack(pack_.string());
    const auto smaller = folder_ / "other.pack";
    other.writePack(smaller.string());
    std::ofstream(pack_, std::ios::binary | std::ios::trunc) << test::fileBytes(smaller);
    try {
        overwritten.screen("gmenu");
        ADD_FAILURE() << "read a screen from a pack written over";
    } catch (const LayoutError& e) {
        EXPECT_EQ(e.file, pack_.string());
        EXPECT_EQ(e.jsonPath, "/screens/gmenu");
    }
}

// A pack whose checksum is right but one screen's record is bad (made from layouts that were
// never checked) ends the run with the pack's message and exit status 2, at start or on entering
// that screen, and the save keeps what the game wrote before.
TEST(LayoutPackRun, ABadRecordEndsTheRunCleanlyAtStartOrOnEnteringItsScreen) {
    struct Case {
        const char* screen;
        const char* body;  // the screen's bad layout
        const char* script;
        const char* says;
    } cases[] = {
        {"launch", R"({"children": [{"name": "play1", "symbol": "NoSuchSymbol"}]})", "",
         "/screens/launch/children/0/symbol: damaged layout pack: unknown symbol"},
        {"lmenu", R"({"base": "NoSuchTemplate"})", "tap play1\ntap welcome1\ntap stage1\n",
         "/screens/lmenu/base: damaged layout pack: unknown base"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        test::ScratchFolder folder("tenring-pack");
        LayoutLibrary unchecked;
        for (const auto& entry : std::filesystem::directory_iterator(kShipped)) {
            auto doc = nlohmann::json::parse(test::fileBytes(entry.path()));
            if (doc.contains("screens") && doc["screens"].contains(c.screen))
                doc["screens"][c.screen] = nlohmann::json::parse(c.body);
            unchecked.loadText(doc.dump(), entry.path().filename().string());
        }
        const auto pack = folder / "layouts.pack";
        unchecked.writePack(pack.string());

        HeadlessOptions o;
        o.layouts = pack.string();
        o.storeFile = (folder / "game.sqlite").string();
        o.script = (folder / "play.txt").string();
        test::writeBytes(o.script, c.script);
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(o, out, err), 2);
        EXPECT_NE(err.str().find(pack.string() + ": " + c.says), std::string::npos) << err.str();

        if (std::string(c.screen) == "lmenu") {
            // The main menu made the new game's records before the bad screen was asked for.
            o.layouts = kShipped;
            test::writeBytes(o.script, "expect record levelC1 {\"coin1\": 100}\n");
            std::ostringstream out2, err2;
            EXPECT_EQ(runHeadless(o, out2, err2), 0) << err2.str();
        }
    }
}

}  // namespace
}  // namespace tenring
