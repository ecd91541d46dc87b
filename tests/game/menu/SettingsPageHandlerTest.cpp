/*
 * Checks the sound switch and the privacy link of the settings page. The switch is stored under
 * Sound, where 1 means off, and from there sets both the picture and the global volume. The
 * privacy address comes from a value set in code, then from an environment variable, then from a
 * built-in default, and is passed on to be opened if it is an http or https address. These sources
 * and the list of opened addresses belong to the process, so the tests reset or measure them
 * around each case.
 */
#include "game/menu/SettingsPageHandler.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WebAddress.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/PrivacySettings.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Engine::Audio;
using Engine::LogLevel;
using Engine::Preferences;
using Engine::WebAddress;
using Engine::Testing::LogCapture;
using Quendal::Code::Scripts::PrivacySettings;

class SettingsPageHandlerTest : public Quendal::Tests::MenuFixture {
protected:
    // The address and the environment variable outlive the fixture, so leaving them set would
    // change which address a later test opens.
    void TearDown() override {
        PrivacySettings::ClearUrl();
        unsetenv(PrivacySettings::EnvironmentVariable);
        MenuFixture::TearDown();
    }
    // Checks first that the picture is one of the two known sprites; otherwise an unset or wrong
    // sprite would pass as "off".
    bool ShowsOn() const {
        EXPECT_TRUE(soundStatus->GetSprite() == soundOn || soundStatus->GetSprite() == soundOff);
        return soundStatus->GetSprite() == soundOn;
    }
};

TEST_F(SettingsPageHandlerTest, SwitchFlipsTheStoredStateThePictureAndTheVolume) {
    LoadMenu();
    menu->SettingsBtnClick();
    EXPECT_TRUE(ShowsOn());
    EXPECT_EQ(Audio::GlobalVolume(), 1.0f);
    settings->SwitchSound();
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 1);
    EXPECT_FALSE(ShowsOn());
    EXPECT_EQ(Audio::GlobalVolume(), 0.0f);
    settings->SwitchSound();
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 0);
    EXPECT_TRUE(ShowsOn());
    EXPECT_EQ(Audio::GlobalVolume(), 1.0f);
}

// Any value above 0 reads as off and the rest as on, and a switch writes a plain 0 or 1. So 3
// becomes 0 and -5 becomes 1, rather than being negated or having a bit flipped.
TEST_F(SettingsPageHandlerTest, StoredValuesReadAsOnOrOff) {
    const struct {
        int stored;
        bool on;
        int afterSwitch;
    } cases[] = {{-5, true, 1}, {0, true, 1}, {1, false, 0}, {3, false, 0}};
    for (const auto& c : cases) {
        Preferences::SetInt("Sound", c.stored);
        LoadMenu();
        EXPECT_EQ(ShowsOn(), c.on) << "Sound " << c.stored << ": drawn when the page is created";
        // The settings page has not been opened here, so the switch has to work from the stored
        // value alone.
        settings->SwitchSound();
        EXPECT_EQ(Preferences::GetInt("Sound"), c.afterSwitch) << "Sound " << c.stored;
    }
}

TEST_F(SettingsPageHandlerTest, OpeningThePageAppliesTheStoredSwitch) {
    LoadMenu();
    // Changed behind the page's back, as the game scene or another run could.
    Preferences::SetInt("Sound", 1);
    menu->SettingsBtnClick();
    EXPECT_FALSE(ShowsOn());
    EXPECT_EQ(Audio::GlobalVolume(), 0.0f);
}

// The third case shows the order of the sources: the set address wins over the environment. It
// also shows that the scheme is matched without regard to case and that the address is opened
// unchanged. Other schemes, a space or a missing scheme are refused, with an error as the last log
// line.
TEST_F(SettingsPageHandlerTest, PrivacyOpensOnlyWebAddresses) {
    LoadMenu();
    const struct {
        std::optional<std::string> commandLine;
        std::optional<std::string> environment;
        std::optional<std::string> opened; // nothing: refused
    } cases[] = {
        {std::nullopt, std::nullopt, std::string(PrivacySettings::DefaultUrl)},
        {std::nullopt, "http://example.org/privacy", "http://example.org/privacy"},
        {"HTTPS://example.org/p?x=1", "http://example.org/other", "HTTPS://example.org/p?x=1"},
        {"file:///etc/passwd", std::nullopt, std::nullopt},
        {"javascript:alert(1)", std::nullopt, std::nullopt},
        {"ftp://example.org/privacy", std::nullopt, std::nullopt},
        {"https://example.org/a b", std::nullopt, std::nullopt},
        {std::nullopt, "example.org/privacy", std::nullopt},
    };
    for (const auto& c : cases) {
        // An address left from the previous case would hide the environment value of this one.
        PrivacySettings::ClearUrl();
        if (c.commandLine)
            PrivacySettings::SetUrl(*c.commandLine);
        if (c.environment)
            setenv(PrivacySettings::EnvironmentVariable, c.environment->c_str(), 1);
        else
            unsetenv(PrivacySettings::EnvironmentVariable);
        // The list of opened addresses grows over the whole loop, so a case is judged by the
        // change in its size.
        const std::size_t openedBefore = WebAddress::Opened().size();
        // Created anew for each case and before the call, so that the captured lines belong to
        // this address.
        LogCapture log;
        settings->Privacy();
        const std::string label = c.commandLine.value_or(c.environment.value_or("default"));
        if (c.opened) {
            ASSERT_EQ(WebAddress::Opened().size(), openedBefore + 1) << label;
            EXPECT_EQ(WebAddress::Opened().back(), *c.opened);
            EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
        } else {
            EXPECT_EQ(WebAddress::Opened().size(), openedBefore) << label;
            ASSERT_FALSE(log.Lines().empty()) << label;
            EXPECT_EQ(log.Lines().back().level, LogLevel::Error) << label;
        }
    }
}

// The built-in address is held to https, which is stricter than the page's own rule, since that
// also accepts http.
TEST_F(SettingsPageHandlerTest, DefaultPrivacyAddressIsASecureWebAddress) {
    EXPECT_TRUE(std::string(PrivacySettings::DefaultUrl).starts_with("https://"));
    EXPECT_TRUE(WebAddress::IsAllowed(PrivacySettings::DefaultUrl));
}

} // namespace
