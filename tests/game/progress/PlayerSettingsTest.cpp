/*
 * Checks the player options from their text form through storage to the audio output.
 * PlayerOptions finds an option by name, parses text for it and offers get and set, which work on
 * the stored preferences. PlayerSettings combines the stored volume and switches and passes them
 * to Audio. Input is treated in two ways: text for an option is refused when it does not fit,
 * while a bad stored value is replaced by a usable one and logged.
 */
#include "game/progress/PlayerSettings.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "game/progress/PlayerOptions.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using Engine::Audio;
using Engine::AudioChannel;
using Engine::Preferences;
using Engine::Testing::LogCapture;
using Quendal::Code::Scripts::PlayerOptions;
using Quendal::Code::Scripts::PlayerSettings;

class PlayerSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerSettings::ApplySound(); }
    // The name must belong to a known option: Find returns null for others, and the result is
    // dereferenced unchecked.
    static int Get(const char* name) { return PlayerOptions::Find(name)->get(); }
};

// Every option but hints (on, as a player expects) leaves the game as it plays without options.
TEST_F(PlayerSettingsTest, AFreshStoreGivesTheDefaultsAndStoresNothing) {
    const struct {
        const char* name;
        int value;
    } defaults[] = {{"volume", 100}, {"effects", 1},     {"voice", 1},        {"autoDaub", 0},
                    {"hints", 1},    {"colourBlind", 0}, {"largeNumbers", 0}, {"speed", 1},
                    {"haptics", 0},  {"leftHanded", 0}};
    // Ties the table to the real list, so a new option fails here until its default is added.
    ASSERT_EQ(PlayerOptions::All().size(), std::size(defaults));
    for (const auto& d : defaults)
        EXPECT_EQ(Get(d.name), d.value) << d.name;
    // Reading a default must not write it; otherwise the store would hold values the player never
    // chose.
    EXPECT_TRUE(Preferences::Store().Entries().empty());
}

TEST_F(PlayerSettingsTest, EachOptionIsStoredUnderItsOwnKey) {
    // Every value differs from the option's default, so a setter that stored nothing could not
    // pass. The fallback of -1 used in the check is not among the values either.
    const struct {
        const char* name;
        const char* key;
        int value;
    } cases[] = {{"volume", "Volume", 35},
                 {"effects", "Effects", 0},
                 {"voice", "Voice", 0},
                 {"autoDaub", "AutoDaub", 1},
                 {"hints", "Hints", 0},
                 {"colourBlind", "ColourBlind", 1},
                 {"largeNumbers", "LargeNumbers", 1},
                 {"speed", "Speed", 2},
                 {"haptics", "Haptics", 1},
                 {"leftHanded", "LeftHanded", 1}};
    for (const auto& c : cases) {
        PlayerOptions::Find(c.name)->set(c.value);
        EXPECT_EQ(Preferences::GetInt(c.key, -1), c.value) << c.name;
        EXPECT_EQ(Get(c.name), c.value) << c.name;
    }
}

TEST_F(PlayerSettingsTest, BadStoredValuesPlayAsTheNearestValueWithOneErrorLine) {
    // Numbers out of range move to the nearest limit, so a Speed of 9 plays as 2 and a Volume of
    // -3 as 0. Text has no nearest number and gives the default, such as 1 for Speed.
    const struct {
        const char* key;
        std::optional<int> stored; // nothing: text where a number belongs
        const char* name;
        int played;
    } cases[] = {{"Volume", 250, "volume", 100}, {"Volume", -3, "volume", 0},  {"Speed", 9, "speed", 2},
                 {"Speed", -1, "speed", 0},      {"Speed", {}, "speed", 1},    {"AutoDaub", 7, "autoDaub", 1},
                 {"Hints", {}, "hints", 1},      {"Volume", {}, "volume", 100}};
    for (const auto& c : cases) {
        if (c.stored)
            Preferences::SetInt(c.key, *c.stored);
        else
            Preferences::SetString(c.key, "loud");
        // A new capture for each case, with two reads to show that the error is not repeated.
        // Volume is bad three times in the table and must be reported each time, so reporting a
        // key once for the whole run would not be enough.
        const LogCapture log;
        EXPECT_EQ(Get(c.name), c.played) << c.key;
        EXPECT_EQ(Get(c.name), c.played) << c.key;
        ASSERT_EQ(log.Errors().size(), 1u) << c.key << ": one line, however often it is read";
        EXPECT_NE(log.Errors()[0].find(c.key), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(PlayerSettingsTest, VolumeAndSwitchesReachTheAudioBackEnd) {
    // The stored 0 to 100 becomes a factor from 0 to 1, so 60 gives 0.6.
    PlayerSettings::SetVolume(60);
    EXPECT_FLOAT_EQ(Audio::GlobalVolume(), 0.6f);
    Preferences::SetInt("Sound", 1);
    // Sound was written directly to the store, so it has to be applied before the audio follows.
    PlayerSettings::ApplySound();
    EXPECT_FLOAT_EQ(Audio::GlobalVolume(), 0.0f) << "the sound switch still silences everything";
    Preferences::SetInt("Sound", 0);
    // Global volume returns to 0.6 without a call to ApplySound, so changing one switch must apply
    // the sound settings as a whole. Effects are silenced on their own channel, leaving the voice
    // at full volume.
    PlayerSettings::SetEffects(false);
    EXPECT_FLOAT_EQ(Audio::GlobalVolume(), 0.6f);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Effects), 0.0f);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Voice), 1.0f);
    PlayerSettings::SetVoice(false);
    PlayerSettings::SetEffects(true);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Effects), 1.0f);
    EXPECT_FLOAT_EQ(Audio::ChannelVolume(AudioChannel::Voice), 0.0f);
}

// Switches accept on, false and 1 here but not 2 or yes. Volume takes whole numbers from 0 to 100,
// and speed takes 0 to 2 or a level name in its exact case. Refused text gives no value instead of
// being moved into range, so "101" does not become 100.
TEST_F(PlayerSettingsTest, OptionsReadTheValuesAPlayerOrScriptWrites) {
    const struct {
        const char* name;
        const char* text;
        std::optional<int> value;
    } cases[] = {{"autoDaub", "on", 1},  {"autoDaub", "false", 0}, {"autoDaub", "1", 1},
                 {"autoDaub", "2", {}},  {"autoDaub", "yes", {}},  {"volume", "0", 0},
                 {"volume", "100", 100}, {"volume", "101", {}},    {"volume", "-1", {}},
                 {"volume", "5.5", {}},  {"speed", "Expert", 2},   {"speed", "Easy", 0},
                 {"speed", "1", 1},      {"speed", "expert", {}},  {"speed", "3", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayerOptions::Parse(*PlayerOptions::Find(c.name), c.text), c.value)
            << c.name << " " << c.text;
    // Option names are case-sensitive, and "Volume" is the storage key, not the name.
    EXPECT_EQ(PlayerOptions::Find("Volume"), nullptr);
}

} // namespace
