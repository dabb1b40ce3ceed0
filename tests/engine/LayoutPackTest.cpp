#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "../support/ScratchFolder.h"
#include "automation/HeadlessRun.h"
#include "engine/Layout.h"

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
        {"another version", good.substr(0, 16) + '\x02' + good.substr(17), "another version (2)"},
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

}  // namespace
}  // namespace tenring
