/*
 * Feeds whole scripts to a runner in two ways and checks when each of them stops. RunFile reads
 * everything first, so a bad line anywhere keeps all commands from running, while RunStream
 * executes line by line and keeps the effects of the lines before a failure. Both return an error
 * with its line, or nothing on success. The world's frame count and the text in `out` show how far
 * a script got.
 */
#include "app/ScriptSession.h"

#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace Quendal::App {
namespace {

// SetUp loads a scene without stepping the world, so the clock stands at frame 0 and the tests can
// compare frame counts directly.
class ScriptSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene(0, "Test", [](Engine::Scene& scene) { scene.AddRoot("Root"); });
        ASSERT_TRUE(world.LoadSceneNow(0));
    }

    Engine::World world;
    std::ostringstream out;
    ScriptRunner runner{world, nullptr, out};
};

// `wait forever` is refused when parsed, and the two valid lines before it must leave no trace: no
// preference stored and no frame stepped.
TEST_F(ScriptSessionTest, AFileIsCheckedWholeBeforeItsFirstCommandRuns) {
    std::istringstream file("set-pref Coins 5\nframes 10\nwait forever\n");
    const auto error = ScriptSession::RunFile(file, runner);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 3);
    EXPECT_FALSE(Engine::Preferences::HasKey("Coins"));
    EXPECT_EQ(world.GetClock().Frame(), 0u);
}

// The fifth line expects 6 where 5 was set, so the run ends there with 3 frames stepped; 12 would
// mean that `frames 9` had run as well.
TEST_F(ScriptSessionTest, AStreamRunsEachLineAsItComesAndAnswersDumpsOnOneLine) {
    std::istringstream stream(
        "set-pref Coins 5\ndump -\nframes 3\ndump -\nexpect /prefs/Coins == 6\nframes 9\n");
    const auto error = ScriptSession::RunStream(stream, runner);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 5);
    EXPECT_NE(error->message.find("found 5"), std::string::npos) << error->message;
    EXPECT_EQ(world.GetClock().Frame(), 3u) << "the line after the failure never ran";
    std::istringstream lines(out.str());
    std::string first, second, rest;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    // Two dumps give exactly two lines; a third would mean that something else writes to the
    // answers.
    EXPECT_FALSE(std::getline(lines, rest));
    EXPECT_EQ(nlohmann::json::parse(first)["prefs"]["Coins"], 5);
    EXPECT_EQ(nlohmann::json::parse(second)["time"]["frame"], 3);
}

TEST_F(ScriptSessionTest, AStreamEndsAtQuitOrAtTheEndOfInputEvenWithoutALineBreak) {
    std::istringstream quitting("frames 2\nquit\nframes 50\n");
    EXPECT_FALSE(ScriptSession::RunStream(quitting, runner));
    EXPECT_EQ(world.GetClock().Frame(), 2u);
    // The first runner has already been asked to quit, so the second half takes a new one. The
    // world is the same, so its 4 frames come on top of the 2: 6.
    ScriptRunner fresh(world, nullptr, out);
    std::istringstream unterminated("frames 4");
    EXPECT_FALSE(ScriptSession::RunStream(unterminated, fresh));
    EXPECT_EQ(world.GetClock().Frame(), 6u);
}

TEST_F(ScriptSessionTest, AnOverlongStreamLineIsRefusedWithItsNumber) {
    std::istringstream stream("frames 1\ntap " + std::string(ScriptParser::MaxLineLength * 50, 'x') +
                              "\nframes 1\n");
    const auto error = ScriptSession::RunStream(stream, runner);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
    EXPECT_NE(error->message.find("longer than"), std::string::npos);
}

} // namespace
} // namespace Quendal::App
