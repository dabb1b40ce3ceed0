/*
 * Loads layout JSON through LayoutLibrary and checks both what it builds and how it refuses bad
 * input. The good path runs from a load call, through resolve() where a test calls it, to screen()
 * for a definition and make() for live objects. The refusal tests share one pattern: a table of
 * faulty inputs, a fresh library for each, and a LayoutError whose file, JSON path and message are
 * compared with the table. Later tests cover the content rules: symbol instances with overrides,
 * screens built on templates, and symbol children taken in place.
 */
#include "engine/Layout.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../support/ScratchFolder.h"
#include "engine/Engine.h"

namespace tenring {
namespace {

const std::string kShipped = std::string(TENRING_ASSET_DIR) + "/layouts";
// Holds nothing but files that must be refused. A file added here needs its own row in the table
// of broken files below, or the count at the end of that test fails.
const std::string kBad = std::string(TENRING_TEST_FIXTURES) + "/layouts-bad";

// Every screen and symbol the game ships loads, resolves and can be made.
TEST(Layout, EveryShippedLayoutLoadsAndEveryScreenAndSymbolCanBeMade) {
    LayoutLibrary lib;
    // A fatal check, because the screens below can't be trusted to exist if the folder did not
    // load.
    ASSERT_NO_THROW(lib.loadFolder(kShipped));
    Engine engine;
    ASSERT_TRUE(lib.hasScreen("launch"));
    for (const auto& label : lib.screenLabels()) {
        const ScreenDef screen = lib.screen(label);
        for (const auto& child : screen.children) {
            // Making the object goes further than reading its definition, and the message names
            // the screen and child so that a failure can be found among all the screens.
            EXPECT_NO_THROW(lib.make(child, &engine)) << label << " / " << child.name;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(kShipped)) {
        if (entry.path().extension() != ".json") continue;
        // A new library for each file, so that no file can lean on, or clash with, names left by
        // the one before. There is no resolve() here, unlike in the tests that follow references
        // between names.
        LayoutLibrary one;
        EXPECT_NO_THROW(one.loadFile(entry.path().string())) << entry.path();
    }
}

TEST(Layout, TheLaunchScreenHasItsPlayButton) {
    LayoutLibrary lib;
    lib.loadFolder(kShipped);
    Engine engine;
    // Without this flag a launch screen that had lost play1 would pass, as the loop would simply
    // check nothing.
    bool found = false;
    const ScreenDef launch = lib.screen("launch");
    for (const auto& child : launch.children) {
        if (child.name != "play1") continue;
        found = true;
        auto play = lib.make(child, &engine);
        EXPECT_GE(play->width(), 88);  // a touch target
        EXPECT_GE(play->height(), 88);
    }
    EXPECT_TRUE(found);
}

// Each broken file is refused with its own name and the JSON path of the fault.
TEST(Layout, BrokenFilesAreRefusedNamingTheFileAndTheJsonPath) {
    // Paths follow JSON structure with array positions counted from 0, so
    // "/symbols/Flag/shapes/0/points/2" is the third point of Flag's first shape. A fault in a
    // value is placed at that value, and something left out is placed at the object that lacks it:
    // "line-without-stroke.json" stops at the shape itself.
    struct Case {
        const char* file;
        const char* jsonPath;
    } cases[] = {
        {"not-json.json", "/symbols/A"},
        {"number-overflow.json", "/symbols/Plate/x"},
        {"unknown-top-key.json", "/symbol"},
        {"unknown-node-key.json", "/screens/lev1/children/0/colour"},
        {"number-as-text.json", "/screens/gmenu/children/1/x"},
        {"shape-without-type.json", "/symbols/Plate/shapes/1"},
        {"unknown-shape-type.json", "/symbols/Plate/shapes/0/type"},
        {"bad-colour.json", "/symbols/Plate/shapes/0/fill"},
        {"bad-gradient-colour.json", "/symbols/Plate/shapes/0/fill/from"},
        {"polygon-two-points.json", "/symbols/Flag/shapes/0/points"},
        {"bad-point.json", "/symbols/Flag/shapes/0/points/2"},
        {"line-without-stroke.json", "/symbols/Wire/shapes/0"},
        {"text-size-zero.json", "/symbols/Score/children/0/text/size"},
        {"bad-align.json", "/symbols/Score/text/align"},
        {"frames-zero.json", "/symbols/Counter/timeline/frames"},
        {"label-past-end.json", "/symbols/Counter/timeline/labels/end"},
        {"action-without-frame.json", "/symbols/Counter/timeline/actions/1"},
        {"action-without-effect.json", "/symbols/Counter/timeline/actions/0"},
        {"action-past-end.json", "/symbols/Counter/timeline/actions/0"},
        {"goto-unknown-label.json", "/symbols/Counter/timeline/actions/0/goto"},
        {"goto-past-end.json", "/symbols/Counter/timeline/actions/1/goto"},
        {"keys-for-missing-child.json", "/symbols/Joystick/timeline/keys/knop"},
        {"bad-key-value.json", "/symbols/Joystick/timeline/keys/knob/1/alpha"},
        {"mask-missing-child.json", "/symbols/Scope/mask"},
        {"unknown-symbol.json", "/screens/launch/children/0/symbol"},
        {"symbol-contains-itself.json", "/symbols/Panel/children/0/symbol"},
        {"bad-clip.json", "/symbols/Scope/clip"},
        {"shared-not-strings.json", "/screens/gmenu/shared/1"},
        {"base-unknown.json", "/screens/lev1/base"},
        {"base-cycle.json", "/templates/PistolLevel/base"},
        {"set-path-not-in-base.json",
         "/screens/lev2/set/mc_rangeScene.mc_in.t1, mc_rangeScene2.mc_in.t1"},
        {"set-bad-path.json", "/screens/lev1/set/menu1..x"},
        {"set-unknown-key.json", "/screens/lev1/set/menu1/colour"},
        {"before-missing.json", "/templates/ScopeLevel/children/0/before"},
    };
    size_t checked = 0;
    for (const auto& c : cases) {
        const std::string file = kBad + "/" + c.file;
        LayoutLibrary lib;
        try {
            // Both steps stand in one try block, so a case passes whichever of them refuses the
            // file.
            lib.loadFile(file);
            lib.resolve();
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const LayoutError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(e.file, file);
            // An empty path stands for the whole document and is compared as "/".
            EXPECT_EQ(e.jsonPath.empty() ? "/" : e.jsonPath, c.jsonPath) << msg;
            // Searching backwards from position 0 can match at the very start alone, so this
            // checks that the message begins with the file and the path.
            EXPECT_EQ(msg.rfind(file + ": " + c.jsonPath + ": ", 0), 0u) << msg;
            // The 4 is the length of the two ": " separators, so the message must go on past its
            // prefix and say something about the fault.
            EXPECT_GT(msg.size(), file.size() + std::string(c.jsonPath).size() + 4) << msg;
        }
        ++checked;
    }
    // Every fixture in the folder is one of the cases above.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kBad))
        files += entry.is_regular_file();
    // Numbers are compared, not names, so each row of the table must name a different file for
    // this to prove that all fixtures are covered.
    EXPECT_EQ(files, checked);
}

// Whatever the JSON library refuses while reading a file is a layout error at the JSON path where
// it stopped: bad syntax and numbers beyond a double alike.
TEST(Layout, EveryFaultOfTheJsonItselfNamesItsJsonPath) {
    // The largest double is about 1.8e308, so 2e308 is already out of range, and its path ends in
    // "points/1/1": the second number of the second point. A syntax fault is placed where reading
    // stopped: at x for the misspelt value, but at the object A after a trailing comma, where
    // another key was due. Empty text has the empty path.
    struct Case {
        const char* text;
        const char* jsonPath;
        const char* says;
    } cases[] = {
        {R"({ "symbols": { "A": { "x": 1e999 } } })", "/symbols/A/x", "out of range"},
        {R"({ "symbols": { "A": { "y": -1E+400 } } })", "/symbols/A/y", "out of range"},
        {R"({ "symbols": { "Flag": { "shapes": [ { "type": "polygon",
              "points": [ [0, 0], [1, 2e308], [3, 4] ] } ] } } })",
         "/symbols/Flag/shapes/0/points/1/1", "out of range"},
        {R"({ "symbols": { "A": { "x": 1, } } })", "/symbols/A", "not valid JSON"},
        {R"({ "screens": { "s": { "children": [ {}, {"x": tru } ] } } })",
         "/screens/s/children/1/x", "not valid JSON"},
        {R"({ "symbols": )", "/symbols", "not valid JSON"},
        {"", "", "not valid JSON"},
    };
    for (const auto& c : cases) {
        LayoutLibrary lib;
        try {
            // The second argument is just the name to report: the text is given directly and the
            // name must come back as e.file.
            lib.loadText(c.text, "art.json");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.file, "art.json");
            EXPECT_EQ(e.jsonPath, c.jsonPath) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// A layout's sound is a plain name looked up in the sound folder: nothing that could make a path.
TEST(Layout, SoundNamesAreLettersDigitsAndUnderscores) {
    // A name passes through two layers of escapes, C++ and then JSON: four backslashes here are
    // two in the JSON text and one in the name. The "nul" case ends in a real NUL character, which
    // a check that stopped at the end of a C string would miss, and the accented letter shows that
    // letters means plain ASCII ones.
    struct Case {
        const char* name;  // as it stands in the JSON text, escapes and all
        bool accepted;
    } cases[] = {
        {"Click1", true},       {"menu_music_2", true},
        {"../zvukovi1", false}, {"/etc/passwd", false},
        {"sub/Click1", false},  {"sub\\\\Click1", false},
        {"Click1.wav", false},  {"", false},
        {"two words", false},   {"caf\\u00e9", false},
        {"nul\\u0000", false},
    };
    for (const auto& c : cases) {
        // The name is spliced between the quotes as it stands, so a row has to be valid inside a
        // JSON string; otherwise it would fail as bad syntax at another path.
        const std::string text =
            std::string(R"({ "symbols": { "Counter": { "timeline": { "frames": 3, "actions": [
                { "frame": 2, "sound": ")") +
            c.name + R"(" } ] } } } })";
        LayoutLibrary lib;
        try {
            lib.loadText(text, "art.json");
            // A wrong outcome is caught on both sides: a bad name that loads fails here, and a
            // good name that is refused fails in the handler.
            EXPECT_TRUE(c.accepted) << c.name << " was accepted";
        } catch (const LayoutError& e) {
            EXPECT_FALSE(c.accepted) << e.what();
            EXPECT_EQ(e.jsonPath, "/symbols/Counter/timeline/actions/0/sound") << e.what();
            EXPECT_NE(std::string(e.what()).find("letters, digits and _"), std::string::npos)
                << e.what();
        }
    }
}

TEST(Layout, AFolderWithABrokenFileIsRefusedAsAWhole) {
    LayoutLibrary lib;
    try {
        lib.loadFolder(kBad);
        FAIL() << "a folder of broken files was accepted";
    } catch (const LayoutError& e) {
        // Which of the broken files is reported first is left open; the message just has to name
        // something inside the folder.
        EXPECT_NE(std::string(e.what()).find(kBad + "/"), std::string::npos) << e.what();
    }
}

// A screen whose objects are nested `depth` deep, the deepest an instance of `symbol` when given.
std::string nestedScreen(int depth, const std::string& symbol = "") {
    std::string open, close;
    for (int d = 1; d <= depth; ++d) {
        open += "{\"name\": \"n" + std::to_string(d) + "\"";
        if (d < depth) open += ", \"children\": [";
        // Closers are put in front because the innermost object closes first. For depth 2, the
        // opening text ends inside n2 and the closing text is "}]}": the end of n2, of n1's
        // children and of n1.
        close = (d < depth ? "]}" : "}") + close;
    }
    // Added before the closing text, while the deepest object is still open, so the symbol belongs
    // to that object.
    if (!symbol.empty()) open += ", \"symbol\": \"" + symbol + "\"";
    return "\"lev1\": {\"children\": [" + open + close + "]}";
}

// The JSON path of the object at `depth` of nestedScreen.
std::string nestedPath(int depth) {
    // The path starts at depth 1, so the loop adds one step for each further level: depth 3 ends
    // in "children/0/children/0/children/0".
    std::string p = "/screens/lev1/children/0";
    for (int d = 2; d <= depth; ++d) p += "/children/0";
    return p;
}

// A folder's files are read only when they are plain files of at most 16 MiB, and objects nest at
// most 64 deep (a symbol an object is an instance of counting as one level).
TEST(Layout, AFolderRefusesDeepNestingSpecialFilesAndHugeFiles) {
    constexpr size_t kLimit = 16u << 20;
    // {"screens": {}} padded with spaces to the given size.
    auto padded = [](size_t size) {
        std::string text = R"({"screens": {}})";
        // The spaces go in before the last brace, where JSON allows them. The text is 15
        // characters long, and a smaller size would make the unsigned subtraction wrap round to a
        // huge count.
        text.insert(text.size() - 1, size - text.size(), ' ');
        return text;
    };
    struct Case {
        const char* what;
        // A std::function rather than a plain function pointer, because the two size cases capture
        // padded.
        std::function<void(const std::filesystem::path&)> make;  // writes zz.json
        const char* says;                                        // null: it loads
        std::string jsonPath = "";
    } cases[] = {
        {"objects 64 deep",
         [](auto& f) { test::writeBytes(f, "{\"screens\": {" + nestedScreen(64) + "}}"); },
         nullptr},
        {"objects 65 deep",
         [](auto& f) { test::writeBytes(f, "{\"screens\": {" + nestedScreen(65) + "}}"); },
         "objects nested deeper than 64", nestedPath(65)},
        {"64 deep with the symbol's child",
         [](auto& f) {
             // The 62nd object is the instance, the symbol S counts as level 63 and its child c is
             // level 64, just within the limit.
             test::writeBytes(f,
                              R"({"symbols": {"S": {"children": [{"name": "c"}]}}, "screens": {)" +
                                  nestedScreen(62, "S") + "}}");
         },
         nullptr},
        {"65 deep with the symbol's child",
         [](auto& f) {
             // One object more puts c at level 65. The fault is reported at c's place in the
             // symbol, not at the screen that nests it too deep.
             test::writeBytes(f,
                              R"({"symbols": {"S": {"children": [{"name": "c"}]}}, "screens": {)" +
                                  nestedScreen(63, "S") + "}}");
         },
         "objects nested deeper than 64", "/symbols/S/children/0"},
        {"a FIFO", [](auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"16 MiB", [&](auto& f) { test::writeBytes(f, padded(kLimit)); }, nullptr},
        {"16 MiB and a byte", [&](auto& f) { test::writeBytes(f, padded(kLimit + 1)); },
         "larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so zz.json is the one file there and the error must
        // be about it.
        test::ScratchFolder folder("tenring-layouts");
        const auto file = folder / "zz.json";
        c.make(file);
        LayoutLibrary lib;
        try {
            // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so
            // a loader that read before looking at the kind of file would hang here instead of
            // failing.
            lib.loadFolder(folder.path().string());
            EXPECT_EQ(c.says, nullptr) << "loaded";
        } catch (const LayoutError& e) {
            // Must be fatal: the search for c.says further down would read through a null pointer.
            ASSERT_NE(c.says, nullptr) << e.what();
            EXPECT_EQ(e.file, file.string());
            // The faults of a file as a whole, its kind or its size, have an empty path, which is
            // the default in the table.
            EXPECT_EQ(e.jsonPath, c.jsonPath);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(Layout, ASymbolOrScreenDefinedInTwoFilesIsRefused) {
    const std::string a = R"({ "symbols": { "Plate": {} }, "screens": { "lev5": {} } })";
    LayoutLibrary lib;
    lib.loadText(a, "plates.json");
    try {
        // The error must name the second file, the one that repeats the symbol, and not the file
        // that defined it first.
        lib.loadText(R"({ "symbols": { "Plate": {} } })", "more-plates.json");
        FAIL() << "accepted a second Plate";
    } catch (const LayoutError& e) {
        EXPECT_EQ(e.file, "more-plates.json");
        EXPECT_EQ(e.jsonPath, "/symbols/Plate");
    }
    // Goes on with the same library after a refused load: lev5 from the first file must still be
    // known for this clash to be found.
    try {
        lib.loadText(R"({ "screens": { "lev5": {} } })", "levels.json");
        FAIL() << "accepted a second lev5";
    } catch (const LayoutError& e) {
        EXPECT_EQ(e.jsonPath, "/screens/lev5");
    }
}

// An instance takes the symbol's content and class, then its own overrides.
TEST(Layout, InstancesOfSymbolsTakeTheirOverrides) {
    // The symbol Counter carries everything an instance can inherit here: class, shape, children,
    // mask and timeline. Two instances then differ on purpose: brojac1 overrides plain properties,
    // and brojac2 adds a child and leaves the rest alone.
    LayoutLibrary lib;
    lib.loadText(R"({
      "symbols": {
        "Counter": {
          "class": "AmmoCounter",
          "shapes": [ { "type": "rect", "x": 0, "y": 0, "w": 50, "h": 20 } ],
          "children": [
            { "name": "count", "text": { "text": "10", "size": 20, "w": 50, "h": 20 } },
            { "name": "lens", "shapes": [ { "type": "circle", "r": 5 } ] }
          ],
          "mask": "lens",
          "timeline": { "frames": 11, "labels": { "empty": 11 }, "holds": [1, 11],
                        "actions": [ { "frame": 11, "sound": "am3" } ] }
        }
      },
      "screens": {
        "lev1": { "shared": [ "menu99" ], "children": [
          { "name": "brojac1", "symbol": "Counter", "x": 100, "y": 40, "width": 100,
            "alpha": 0.5, "takesTaps": false },
          { "name": "brojac2", "symbol": "Counter", "children": [ { "name": "extra" } ] }
        ] }
      }
    })",
                 "fixture.json");
    lib.resolve();
    Engine engine;
    const ScreenDef screen = lib.screen("lev1");
    EXPECT_EQ(screen.shared, (std::vector<std::string>{"menu99"}));
    auto counter = lib.make(screen.children[0], &engine);
    EXPECT_EQ(counter->name, "brojac1");
    EXPECT_EQ(counter->className, "AmmoCounter");
    EXPECT_DOUBLE_EQ(counter->x, 100);
    EXPECT_DOUBLE_EQ(counter->width(), 100);
    // The symbol is 50 wide at its natural size, so asking for a width of 100 is met by a scale of
    // 2.
    EXPECT_DOUBLE_EQ(counter->scaleX, 2);
    EXPECT_DOUBLE_EQ(counter->alpha, 0.5);
    EXPECT_FALSE(counter->takesTaps);
    ASSERT_NE(counter->find("count"), nullptr);
    EXPECT_EQ(counter->find("count")->text->text, "10");
    // The mask is given by name in the symbol, and must end up as this instance's own lens.
    EXPECT_EQ(counter->mask(), counter->find("lens"));
    ASSERT_TRUE(counter->timeline);
    EXPECT_EQ(counter->timeline->totalFrames(), 11);
    // Frame 1 is among the symbol's holds, so a new instance stands still there.
    EXPECT_FALSE(counter->timeline->playing());
    auto second = lib.make(screen.children[1], &engine);
    EXPECT_NE(second->find("count"), nullptr);  // the symbol's children and the instance's own
    EXPECT_NE(second->find("extra"), nullptr);
    // This instance gives no width, so the other one's scale must not show up here.
    EXPECT_DOUBLE_EQ(second->scaleX, 1);
    // Instances share the symbol's definition but not its state.
    counter->timeline->gotoAndStop("empty");
    // The label "empty" is frame 11, and counter alone has moved there; a shared playhead would
    // put second at 11 as well.
    EXPECT_EQ(second->timeline->currentFrame(), 1);
}

// A screen built on a template takes the template's objects and shared controls, then its own
// objects, then its patches; a template may itself be built on another.
TEST(Layout, ScreensBuiltOnTemplatesStateOnlyWhatDiffers) {
    LayoutLibrary lib;
    lib.loadFolder(std::string(TENRING_TEST_FIXTURES) + "/layouts-templates");
    EXPECT_EQ(lib.screenLabels(), (std::vector<std::string>{"lev1", "lev1b"}));  // no templates
    EXPECT_FALSE(lib.hasScreen("Level"));
    Engine engine;
    // Builds a new stage from the definition on each call. The caller has to keep the returned
    // pointer as long as it uses objects found in it, because the stage owns them.
    auto show = [&](const std::string& label) {
        auto stage = std::make_shared<DisplayObject>("stage");
        const ScreenDef screen = lib.screen(label);
        for (const auto& child : screen.children) stage->addChild(lib.make(child, &engine));
        return stage;
    };
    struct Case {
        const char* screen;
        const char* path;
        // An empty string is different from null: the object must exist, but its class and its y
        // are not compared.
        const char* className;  // null: the object is absent
        double x, scaleX;
    } cases[] = {
        {"lev1", "mc_rangeScene.mc_in.t1", "Target", 1000, 1},
        {"lev1", "mc_rangeScene2.mc_in.t1", "Target", 1000, 1},
        {"lev1", "player2", nullptr, 0, 0},
        {"lev1b", "mc_rangeScene.mc_in.t1", "TargetInner", 1500, 0.5},
        {"lev1b", "mc_rangeScene2.mc_in.t1", "TargetInner", 1500, 0.5},
        {"lev1b", "player2", "", 667, 1},
        {"lev1b", "scope1", "", 0, 1},
        {"lev1b", "mc_rangeScene.flag", "", 0, 1},
    };
    for (const auto& c : cases) {
        auto stage = show(c.screen);
        DisplayObject* o = stage->find(c.path);
        // The x and scaleX of such a row are fillers and are not looked at.
        if (!c.className) {
            EXPECT_EQ(o, nullptr) << c.screen << ": " << c.path;
            continue;
        }
        ASSERT_NE(o, nullptr) << c.screen << ": " << c.path;
        if (*c.className) {
            EXPECT_EQ(o->className, c.className) << c.screen << ": " << c.path;
            EXPECT_DOUBLE_EQ(o->y, 800) << c.screen << ": " << c.path;  // kept from the base
        }
        EXPECT_DOUBLE_EQ(o->x, c.x) << c.screen << ": " << c.path;
        EXPECT_DOUBLE_EQ(o->scaleX, c.scaleX) << c.screen << ": " << c.path;
    }
    // Order: the base's objects first, the screen's own after them or below the one they name.
    const ScreenDef lev1b = lib.screen("lev1b");
    const auto& children = lev1b.children;
    std::vector<std::string> names;
    for (const auto& c : children) names.push_back(c.name);
    // The whole list is compared, so a missing, doubled or misplaced object fails alike.
    EXPECT_EQ(names, (std::vector<std::string>{"mc_rangeScene", "mc_rangeScene2", "player2",
                                               "levelPlate", "scope1"}));
    EXPECT_EQ(lib.screen("lev1").shared, (std::vector<std::string>{"rew1", "menu99"}));
    EXPECT_EQ(lib.screen("lev1b").shared, (std::vector<std::string>{"menu99"}));
    // A patched text keeps the base's text field and replaces only its content.
    auto lev1 = show("lev1");
    ASSERT_TRUE(lev1->find("levelPlate")->text);
    EXPECT_EQ(lev1->find("levelPlate")->text->text, "PISTOL 1");
    EXPECT_DOUBLE_EQ(lev1->find("levelPlate")->text->size, 20);
    // The temporary stage lives until the end of this statement, which is long enough for the
    // comparison.
    EXPECT_EQ(show("lev1b")->find("levelPlate")->text->text, "RIFLE 1");
    // Patching one screen leaves the template and its other screens as they were.
    EXPECT_EQ(show("lev1")->find("mc_rangeScene.flag"), nullptr);
}

// Controls that several screens place alike are one symbol whose children a screen takes in place,
// each at the screen's own level under its own name; a screen may take only some and patch them.
TEST(Layout, AScreenTakesTheChildrenOfASymbolInPlaceUnderTheirOwnNames) {
    // Shared by the good layout and the faulty ones below, so in the second half any fault must
    // come from the screen and not from the symbols.
    const std::string symbols = R"("symbols": {
        "Knob": {"shapes": [{"type": "circle", "r": 40}]},
        "Controls": {"children": [
            {"name": "stick", "symbol": "Knob", "x": 180, "y": 570},
            {"name": "fire", "symbol": "Knob", "x": 1170, "y": 570},
            {"name": "menu", "symbol": "Knob", "x": 70, "y": 62}]}})";
    LayoutLibrary lib;
    lib.loadText("{" + symbols + R"(,
        "templates": {"Level": {"children": [{"name": "scene"}, {"parts": "Controls"}]}},
        "screens": {
            "lev1": {"base": "Level", "children": [{"name": "clock", "before": "fire"}],
                     "set": {"fire": {"x": 1100}}},
            "launch": {"children": [{"parts": "Controls", "only": ["fire", "stick"]}],
                       "set": {"stick, fire": {"visible": false}}}}})",
                 "art.json");
    lib.resolve();
    auto names = [&](const std::string& label) {
        std::vector<std::string> out;
        for (const auto& c : lib.screen(label).children) out.push_back(c.name);
        return out;
    };
    // The template gives scene and then the three controls. The screen's own clock asks to stand
    // before fire, so it goes in between stick and fire.
    EXPECT_EQ(names("lev1"), (std::vector<std::string>{"scene", "stick", "clock", "fire", "menu"}));
    // The screen lists fire before stick, but the result keeps the order of the symbol.
    EXPECT_EQ(names("launch"), (std::vector<std::string>{"stick", "fire"}));
    const ScreenDef lev1 = lib.screen("lev1"), launch = lib.screen("launch");
    // After clock went in, index 3 is fire, moved from 1170 to 1100 by the screen's patch, and
    // index 1 is stick, still at the symbol's 180.
    EXPECT_EQ(lev1.children[3].x, 1100);
    EXPECT_EQ(lev1.children[1].x, 180);
    // The launch screen hides its stick; that patch must not reach the symbol, and so not lev1
    // either.
    EXPECT_FALSE(lev1.children[1].visible.has_value());
    // An optional without a value is not equal to false, so this also proves that the patch was
    // set.
    EXPECT_EQ(launch.children[0].visible, false);
    EXPECT_EQ(launch.children[0].x, 180);

    struct Case {
        const char* screens;
        const char* jsonPath;
        const char* says;
    } cases[] = {
        {R"({"s": {"children": [{"parts": "Nothing"}]}})", "/screens/s/children/0/parts",
         "unknown symbol \"Nothing\""},
        {R"({"s": {"children": [{"parts": "Controls", "only": ["stick", "gun"]}]}})",
         "/screens/s/children/0/only", "no object \"gun\" in symbol \"Controls\""},
        {R"({"s": {"children": [{"parts": "Controls", "x": 5}]}})", "/screens/s/children/0/x",
         "takes only"},
        {R"({"s": {"children": [{"name": "a", "only": ["stick"]}]}})", "/screens/s/children/0/only",
         "goes with \"parts\""},
    };
    // The first two cases concern names that do not exist, the last two keys that do not go
    // together: a "parts" entry refuses a position of its own, and "only" has no meaning without
    // "parts".
    for (const auto& c : cases) {
        LayoutLibrary bad;
        try {
            bad.loadText("{" + symbols + ", \"screens\": " + c.screens + "}", "bad.json");
            bad.resolve();
            ADD_FAILURE() << c.screens << " was accepted";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.jsonPath, c.jsonPath) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tenring
