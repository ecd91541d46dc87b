/*
 * Checks the two outlets of Log: the hook, read through LogCapture, and the console, which goes
 * through SDL and is read through SdlOutputCapture. Scoped guards change the console switch and
 * SDL's output function and put the old ones back. The tests cover order and exact text, escaping,
 * percent signs, the exchange of hooks and a hook that logs.
 */
#include "engine/core/Log.h"

#include "support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::LogCapture;

// Routes SDL's own output into a list for the life of the object.
class SdlOutputCapture {
public:
    struct Message {
        int category;
        SDL_LogPriority priority;
        std::string text;
    };

    SdlOutputCapture() {
        // The old function and its data pointer belong together and must be read before the next
        // call replaces both.
        SDL_LogGetOutputFunction(&_previous, &_previousData);
        // SDL keeps the bare pointer to this object, so the object must not be copied and must put
        // the old function back before it dies.
        SDL_LogSetOutputFunction(&SdlOutputCapture::Record, this);
    }
    ~SdlOutputCapture() { SDL_LogSetOutputFunction(_previous, _previousData); }
    SdlOutputCapture(const SdlOutputCapture&) = delete;
    SdlOutputCapture& operator=(const SdlOutputCapture&) = delete;

    std::vector<Message> messages;

private:
    // Static because SDL takes a plain function; data carries the object to write to.
    static void Record(void* data, int category, SDL_LogPriority priority, const char* text) {
        static_cast<SdlOutputCapture*>(data)->messages.push_back({category, priority, text});
    }

    SDL_LogOutputFunction _previous = nullptr;
    void* _previousData = nullptr;
};

// Sets the console switch for one scope. The destructor also undoes a change made in between, such
// as a test's own call of SetConsoleEnabled.
class ConsoleSwitch {
public:
    explicit ConsoleSwitch(bool enabled) : _previous(Log::ConsoleEnabled()) {
        Log::SetConsoleEnabled(enabled);
    }
    ~ConsoleSwitch() { Log::SetConsoleEnabled(_previous); }
    ConsoleSwitch(const ConsoleSwitch&) = delete;
    ConsoleSwitch& operator=(const ConsoleSwitch&) = delete;

private:
    bool _previous;
};

TEST(LogTest, HookSeesEveryLineInOrderWithItsLevelAndExactText) {
    const ConsoleSwitch quiet(false);
    const LogCapture capture;
    // The length counts 6 letters, the nul and 5 letters; without it the string would end at
    // "before".
    const std::string withNul("before\0after", 12);

    Log::Info("----- GameManager TotalMoves=75");
    Log::Error("------- ShowResultPage totalBingos=2");
    Log::Info("");
    Log::Error(withNul);
    Log::Info("Game is over. Count of win cards: ");

    // The nul comes out as the four visible characters \x00; the empty line and the trailing space
    // are kept.
    const std::vector<std::pair<LogLevel, std::string>> expected{
        {LogLevel::Info, "----- GameManager TotalMoves=75"},
        {LogLevel::Error, "------- ShowResultPage totalBingos=2"},
        {LogLevel::Info, ""},
        {LogLevel::Error, "before\\x00after"},
        {LogLevel::Info, "Game is over. Count of win cards: "},
    };
    ASSERT_EQ(capture.Lines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(capture.Lines()[i].level, expected[i].first) << i;
        EXPECT_EQ(capture.Lines()[i].text, expected[i].second) << i;
    }
}

TEST(LogTest, ControlCharactersAreEscapedSoThatOneLineStaysOneLine) {
    using namespace std::string_literals;
    const ConsoleSwitch console(true);
    SdlOutputCapture sdl;
    // Console::Kept is needed here because the lines have to reach SDL as well as the hook.
    const LogCapture capture(LogCapture::Console::Kept);
    // Newline, carriage return and tab get their short escapes, other control bytes \x and two hex
    // digits. A backslash already in the text is not doubled, and bytes above 0x7f pass unchanged.
    // Left as it is, the newline in the first case would make its second half look like an entry
    // of its own. The case with a nul needs the s suffix to keep its full length.
    const struct Case {
        std::string written;
        std::string logged;
    } cases[] = {
        {"Preference store /tmp/a\nERROR: Preference store forged",
         "Preference store /tmp/a\\nERROR: Preference store forged"},
        {"carriage\rreturn, tab\tand bell\a", "carriage\\rreturn, tab\\tand bell\\x07"},
        {"nul\0, escape\x1b[31m and delete\x7f"s, "nul\\x00, escape\\x1b[31m and delete\\x7f"},
        {"a backslash \\n stays as it is, and UTF-8 \xc3\xa9 too",
         "a backslash \\n stays as it is, and UTF-8 \xc3\xa9 too"},
    };
    for (const Case& c : cases)
        Log::Error(c.written);
    ASSERT_EQ(capture.Errors().size(), std::size(cases));
    ASSERT_EQ(sdl.messages.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(capture.Errors()[i], cases[i].logged) << i;
        EXPECT_EQ(sdl.messages[i].text, cases[i].logged) << i;
    }
}

TEST(LogTest, ConsoleLinesGoThroughSdlVerbatimAndStopWhenDisabled) {
    const ConsoleSwitch console(true);
    SdlOutputCapture sdl;
    const LogCapture capture(LogCapture::Console::Kept);

    // Percent signs must reach SDL as plain data. Used as a format, this text would make it read
    // arguments that were never passed.
    Log::Info("100% %s%s%n %d done");
    Log::Error("bad claim %s");
    Log::SetConsoleEnabled(false);
    EXPECT_FALSE(Log::ConsoleEnabled());
    Log::Info("silent");

    // "silent" is missing here because the console was switched off before it was logged.
    ASSERT_EQ(sdl.messages.size(), 2U);
    EXPECT_EQ(sdl.messages[0].category, SDL_LOG_CATEGORY_APPLICATION);
    EXPECT_EQ(sdl.messages[0].priority, SDL_LOG_PRIORITY_INFO);
    EXPECT_EQ(sdl.messages[0].text, "100% %s%s%n %d done");
    EXPECT_EQ(sdl.messages[1].category, SDL_LOG_CATEGORY_APPLICATION);
    EXPECT_EQ(sdl.messages[1].priority, SDL_LOG_PRIORITY_ERROR);
    EXPECT_EQ(sdl.messages[1].text, "bad claim %s");
    // The hook runs whether or not the console is on.
    ASSERT_EQ(capture.Lines().size(), 3U);
    EXPECT_EQ(capture.Lines()[2].text, "silent");
}

TEST(LogTest, SetHookHandsBackThePreviousHookAndNoHookIsFine) {
    const ConsoleSwitch quiet(false);
    std::vector<std::string> first;
    const Log::Hook original =
        Log::SetHook([&first](LogLevel, std::string_view text) { first.emplace_back(text); });
    Log::Info("one");

    // Takes the hook out and hands back the one that fills first, so "unheard" reaches no list.
    Log::Hook previous = Log::SetHook(nullptr);
    Log::Info("unheard");
    ASSERT_TRUE(previous);
    Log::SetHook(std::move(previous));
    Log::Info("two");
    // The hook refers to the local vector, so it must be gone before the test returns.
    Log::SetHook(original);

    EXPECT_EQ(first, (std::vector<std::string>{"one", "two"}));
}

TEST(LogTest, HookMayLogItself) {
    const ConsoleSwitch quiet(false);
    std::vector<std::string> seen;
    bool nested = false;
    const Log::Hook previous = Log::SetHook([&](LogLevel, std::string_view text) {
        seen.emplace_back(text);
        if (!nested) {
            // Set before the nested call: that call enters this hook again, and without the flag
            // it would never end.
            nested = true;
            Log::Error("from the hook");
        }
    });

    Log::Info("first");
    // The hook refers to seen and nested, so the earlier one goes back while both still exist.
    Log::SetHook(previous);

    EXPECT_EQ(seen, (std::vector<std::string>{"first", "from the hook"}));
}

} // namespace
} // namespace Engine
