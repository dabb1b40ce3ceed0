/*
 * Checks how settings pass between memory and a JSON file: the constructor reads the file, a
 * setter that changes a value writes it, and a second Settings on the same path shows what reached
 * the disk. Reading problems and writing failures are reported as text through problem() and
 * writeError(), while the object stays usable. The file tests share a fixture that gives each of
 * them an empty folder.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tenring {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test, where the settings file lives.
class SettingsFileTest : public ::testing::Test {
  protected:
    // The folder is named after the running test, so tests of this fixture do not meet in one
    // place. Clearing it first drops what an interrupted run may have left, since TearDown did not
    // get to run then.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tenring-settings-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // SetUp does not create the "tenring" folder, so a first save through Settings has to create
    // it.
    fs::path file() const { return folder_ / "tenring" / "settings.json"; }
    void write(const std::string& text) {
        fs::create_directories(file().parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before a Settings opens it. Binary mode keeps the bytes as given for the later
        // comparison with read().
        std::ofstream(file(), std::ios::binary) << text;
    }
    std::string read() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path folder_;
};

// The first argument wins when it holds text; null and empty both fall back to .config below the
// second. With neither, the result is an empty path.
TEST(SettingsDefaultFile, ConfigurationFolderOfThePlayer) {
    EXPECT_EQ(Settings::defaultFile("/x/config", "/home/p"),
              fs::path("/x/config/tenring/settings.json"));
    EXPECT_EQ(Settings::defaultFile("", "/home/p"),
              fs::path("/home/p/.config/tenring/settings.json"));
    EXPECT_EQ(Settings::defaultFile(nullptr, "/home/p"),
              fs::path("/home/p/.config/tenring/settings.json"));
    EXPECT_EQ(Settings::defaultFile(nullptr, nullptr), fs::path());
}

TEST_F(SettingsFileTest, AbsentFileHoldsTheDefaultsAndIsMadeOnTheFirstChange) {
    Settings s(file());
    EXPECT_TRUE(s.problem().empty());
    EXPECT_FALSE(s.leftHanded());
    EXPECT_FALSE(s.window());
    EXPECT_FALSE(fs::exists(file()));
    s.setLeftHanded(false);  // no change: nothing written
    EXPECT_FALSE(fs::exists(file()));
    s.setLeftHanded(true);
    s.setWindow({10, 20, 1280, 720, true});
    Settings again(file());
    EXPECT_TRUE(again.leftHanded());
    EXPECT_TRUE(again.leftHandedThisRun());
    EXPECT_EQ(again.window(), (WindowPlace{10, 20, 1280, 720, true}));
    // No ".part" file may stay beside the settings file once a save has finished.
    EXPECT_FALSE(fs::exists(file().string() + ".part"));
}

// leftHanded() gives the stored choice and leftHandedThisRun() the one in force since
// construction. After the change they differ, true against false, until a new Settings reads the
// file.
TEST_F(SettingsFileTest, ChangeWaitsForTheNextStart) {
    Settings s(file());
    s.setLeftHanded(true);
    EXPECT_TRUE(s.leftHanded());
    EXPECT_FALSE(s.leftHandedThisRun());
}

TEST_F(SettingsFileTest, KeysOfOtherVersionsAreKept) {
    write(R"({"leftHanded": false, "volumeCurve": [1, 2], "window": {"x": 1, "y": 2,
              "width": 300, "height": 200}})");
    Settings s(file());
    ASSERT_TRUE(s.problem().empty()) << s.problem();
    // The window in the file has no "fullscreen" key, which is allowed and gives false; x, y,
    // width and height are required.
    EXPECT_EQ(s.window(), (WindowPlace{1, 2, 300, 200, false}));
    s.setLeftHanded(true);
    // The saved text is parsed rather than compared, so key order and spacing are free. The
    // unknown key and the untouched window must both survive the change of another setting.
    const auto doc = nlohmann::json::parse(read());
    EXPECT_EQ(doc["volumeCurve"], nlohmann::json::parse("[1, 2]"));
    EXPECT_EQ(doc["leftHanded"], true);
    EXPECT_EQ(doc["window"]["width"], 300);
}

// A file that cannot be used: the message names the file and the place; the defaults hold; the
// file stays as it was until a setting changes.
TEST_F(SettingsFileTest, BrokenFileIsNamedAndKeptUntilASettingChanges) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text breaks one rule, and the message gives the path of the value at fault. The x of
    // 18446744073709551615 is 2^64 - 1: converted to a signed 64-bit number it would become -1 and
    // pass the range, so it has to be refused by its real size. The last case has a valid
    // leftHanded of true, yet the default false must hold: one bad value rejects the whole file.
    const Case cases[] = {
        {"{\"leftHanded\": tru", "not JSON"},
        {"[true]", "/: expected an object"},
        {"{\"leftHanded\": \"yes\"}", "/leftHanded: expected true or false"},
        {"{\"window\": 5}", "/window: expected an object"},
        {"{\"window\": {\"x\": 0, \"y\": 0, \"width\": 0, \"height\": 10}}",
         "/window/width: expected a whole number from 1 to 32768"},
        {"{\"window\": {\"x\": 0.5, \"y\": 0, \"width\": 10, \"height\": 10}}",
         "/window/x: expected a whole number"},
        {"{\"window\": {\"x\": 0, \"width\": 10, \"height\": 10}}", "/window/y: missing"},
        {"{\"window\": {\"x\": 18446744073709551615, \"y\": 0, \"width\": 10, \"height\": 10}}",
         "/window/x: expected a whole number from -100000 to 100000"},
        {"{\"leftHanded\": true, \"window\": {\"x\": 0, \"y\": 0, \"width\": 10, \"height\": 10, "
         "\"fullscreen\": 1}}",
         "/window/fullscreen: expected true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write(c.text);
        Settings s(file());
        EXPECT_NE(s.problem().find(file().string() + ": "), std::string::npos) << s.problem();
        EXPECT_NE(s.problem().find(c.says), std::string::npos) << s.problem();
        EXPECT_FALSE(s.leftHanded());
        EXPECT_FALSE(s.window());
        s.setLeftHanded(false);  // what it holds already: the file is not touched
        EXPECT_EQ(read(), c.text);
        // A real change replaces the broken text with a file that loads without a problem.
        s.setLeftHanded(true);
        EXPECT_TRUE(Settings(file()).problem().empty());
        EXPECT_TRUE(Settings(file()).leftHanded());
    }
}

TEST_F(SettingsFileTest, AFileThatCannotBeWrittenSaysSo) {
    // The settings file's folder is a file: nothing can be written below it.
    std::ofstream(folder_ / "tenring") << "x";
    // A failed save is reported through writeError(), and the new value still holds in memory.
    Settings s(file());
    s.setLeftHanded(true);
    EXPECT_NE(s.writeError().find(file().string()), std::string::npos) << s.writeError();
    EXPECT_TRUE(s.leftHanded());
}

// Without a path there is no file to save to, so a change succeeds in memory and leaves both
// messages empty.
TEST(SettingsInMemory, NothingIsReadOrWritten) {
    Settings s;
    s.setLeftHanded(true);
    EXPECT_TRUE(s.leftHanded());
    EXPECT_TRUE(s.writeError().empty());
    EXPECT_TRUE(s.problem().empty());
}

}  // namespace
}  // namespace tenring
