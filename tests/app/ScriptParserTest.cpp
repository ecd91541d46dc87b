/*
 * Checks how script text becomes commands, one line at a time through ParseLine and as a whole
 * through Parse. A line gives a command, an error, or neither when it is blank or a comment, and
 * both results carry the line number. The good lines pin which field each kind of command fills,
 * and the bad ones pin part of the message and show that no command comes with it. The
 * whole-script tests cover numbering, the stop at the first error and the size limit.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>
#include <string>

namespace Quendal::App {
namespace {

using Kind = ScriptCommand::Kind;

// For lines that must parse. The line number 7 is arbitrary and only has to come back in the
// command. If parsing fails, the checks here report it and a default command is returned, so the
// caller's checks go on without reading an empty result.
ScriptCommand ParseOne(const std::string& line) {
    const auto parsed = ScriptParser::ParseLine(line, 7);
    EXPECT_FALSE(parsed.error) << line << ": " << (parsed.error ? parsed.error->message : "");
    EXPECT_TRUE(parsed.command) << line;
    return parsed.command.value_or(ScriptCommand{});
}

TEST(ScriptParserTest, ReadsEveryCommand) {
    auto command = ParseOne("wait 1.5");
    EXPECT_EQ(command.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(command.seconds, 1.5);
    EXPECT_EQ(command.line, 7);

    command = ParseOne("option volume 40");
    EXPECT_EQ(command.kind, Kind::Option);
    EXPECT_EQ(command.target, "volume");
    EXPECT_EQ(command.argument, 40);
    // Option values end up as one integer whatever their spelling: Easy, Medium and Expert are 0
    // to 2, and "on" is 1.
    command = ParseOne("option speed Expert");
    EXPECT_EQ(command.target, "speed");
    EXPECT_EQ(command.argument, 2);
    command = ParseOne("option autoDaub on");
    EXPECT_EQ(command.argument, 1);

    command = ParseOne("play-number 420");
    EXPECT_EQ(command.kind, Kind::PlayNumber);
    EXPECT_EQ(command.argument, 420);

    command = ParseOne("frames 120");
    EXPECT_EQ(command.kind, Kind::Frames);
    EXPECT_EQ(command.frames, 120);

    // The last number is the time limit, not part of the compared value: wait for moves to be at
    // most 10, for up to 30 seconds.
    command = ParseOne("until /game/moves <= 10 30");
    EXPECT_EQ(command.kind, Kind::Until);
    EXPECT_EQ(command.pointer, "/game/moves");
    EXPECT_EQ(command.comparison, Comparison::LessOrEqual);
    EXPECT_EQ(command.value, 10);
    EXPECT_DOUBLE_EQ(command.seconds, 30);

    // With no time given, the parser's default limit is filled in.
    command = ParseOne("until /game/result/open == true");
    EXPECT_EQ(command.value, true);
    EXPECT_DOUBLE_EQ(command.seconds, ScriptParser::DefaultUntilSeconds);

    // The value is read as JSON, so the space inside the quotes does not end it and the 5 after it
    // is still the time limit.
    command = ParseOne("until /menu/coins contains \"1 000\" 5");
    EXPECT_EQ(command.comparison, Comparison::Contains);
    EXPECT_EQ(command.value, "1 000");
    EXPECT_DOUBLE_EQ(command.seconds, 5);

    command = ParseOne("call PlayersPageHandler.OpenGameScene 3");
    EXPECT_EQ(command.kind, Kind::Call);
    EXPECT_EQ(command.target, "PlayersPageHandler");
    EXPECT_EQ(command.operation, "OpenGameScene");
    EXPECT_EQ(command.argument, 3);
    // Without a number the argument must test false; with one, a negative value is accepted as
    // well.
    EXPECT_FALSE(ParseOne("call PausePageHandler.OpenPausePage").argument);
    EXPECT_EQ(ParseOne("call Page.GetCoins -50").argument, -50);

    // The target of a tap is the whole rest of the line, so the 2 belongs to the object's name and
    // is not read as an argument.
    command = ParseOne("tap Dropdown/List/Item 2");
    EXPECT_EQ(command.kind, Kind::Tap);
    EXPECT_EQ(command.target, "Dropdown/List/Item 2");

    // The order is card, row, column, counted from 0: this is the last row and first column of the
    // second card.
    command = ParseOne("tap-cell 1 4 0");
    EXPECT_EQ(command.kind, Kind::TapCell);
    EXPECT_EQ(command.card, 1);
    EXPECT_EQ(command.row, 4);
    EXPECT_EQ(command.column, 0);

    command = ParseOne("claim 3");
    EXPECT_EQ(command.kind, Kind::Claim);
    EXPECT_EQ(command.card, 3);

    // Here the last word is the value and everything before it is the path, so a path may hold
    // spaces without quotes. The index of `choose` is also taken from the end.
    command = ParseOne("slider SetupPage/Stake Slider 0.65");
    EXPECT_EQ(command.kind, Kind::Slider);
    EXPECT_EQ(command.target, "SetupPage/Stake Slider");
    EXPECT_DOUBLE_EQ(command.number, 0.65);

    command = ParseOne("choose PausePage/Mode 2");
    EXPECT_EQ(command.kind, Kind::Choose);
    EXPECT_EQ(command.target, "PausePage/Mode");
    EXPECT_EQ(command.argument, 2);

    command = ParseOne("screenshot shots/menu 1.png");
    EXPECT_EQ(command.kind, Kind::Screenshot);
    EXPECT_EQ(command.target, "shots/menu 1.png");
    EXPECT_EQ(ParseOne("dump -").target, "-");

    command = ParseOne("expect /game/cards/0/marked/2/2 != -1");
    EXPECT_EQ(command.kind, Kind::Expect);
    EXPECT_EQ(command.comparison, Comparison::NotEqual);
    EXPECT_EQ(command.value, -1);
    // An array is one value even with a space after its comma.
    EXPECT_EQ(ParseOne("expect /game/called == [5, 17]").value, nlohmann::json({5, 17}));

    command = ParseOne("set-pref Coins 250");
    EXPECT_EQ(command.kind, Kind::SetPref);
    EXPECT_EQ(command.target, "Coins");
    EXPECT_EQ(command.value, 250);
    // The '#' follows a space but stands inside a string, so it does not start a comment.
    EXPECT_EQ(ParseOne("set-pref Name \"Ann # 1\"").value, "Ann # 1");

    // A scene is named by number or by name: a number goes into the argument, while any other text
    // goes into the target and leaves the argument unset.
    command = ParseOne("load 1");
    EXPECT_EQ(command.kind, Kind::Load);
    EXPECT_EQ(command.argument, 1);
    command = ParseOne("load QuendalScene");
    EXPECT_FALSE(command.argument);
    EXPECT_EQ(command.target, "QuendalScene");

    EXPECT_EQ(ParseOne("quit").kind, Kind::Quit);
}

TEST(ScriptParserTest, CommentsBlankLinesAndLineEndings) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment"}) {
        // Neither a command nor an error: such lines are passed over and do not stop a script.
        const auto parsed = ScriptParser::ParseLine(line, 1);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_FALSE(parsed.error) << line;
    }
    EXPECT_EQ(ParseOne("wait 2 # two seconds").seconds, 2);
    // The carriage return of a Windows line ending is dropped; otherwise it would be part of the
    // number.
    EXPECT_EQ(ParseOne("frames 3\r").frames, 3);
    EXPECT_EQ(ParseOne("\twait   0.5  ").seconds, 0.5);
    // Digits may be missing on one side of the point, and an exponent is allowed: 1e1 is 10.
    EXPECT_EQ(ParseOne("wait .25").seconds, 0.25);
    EXPECT_EQ(ParseOne("wait 2.").seconds, 2);
    EXPECT_EQ(ParseOne("wait 1e1").seconds, 10);
    // A '#' inside a word or a string is not a comment.
    EXPECT_EQ(ParseOne("tap Board/#7").target, "Board/#7");
    EXPECT_EQ(ParseOne("expect /game/result/bingos == \"# 3\"").value, "# 3");
}

TEST(ScriptParserTest, BadLinesSayWhatIsWrong) {
    // The line is a std::string because some cases are put together at run time and one holds a
    // zero byte, which would end a plain C string.
    struct Case {
        std::string line;
        const char* message;
    };
    // A number that parses but lies outside the limits gets "must be from", as 1e9 does; one that
    // a double cannot hold, such as 1e999, gets "must be a number". The explicit length 7 keeps
    // the zero byte after "wait 1" in the text. The last case is four characters over the line
    // limit because of "tap " before the filler.
    const Case cases[] = {
        {"wiat 1", "unknown command 'wiat'"},
        {"option loudness 3", "unknown option 'loudness' (one of volume, effects"},
        {"option volume 250", "volume takes a whole number from 0 to 100, not '250'"},
        {"option speed Fast", "speed takes Easy, Medium, Expert or 0 to 2, not 'Fast'"},
        {"option hints", "missing argument"},
        {"play-number 0", "N must be from 1 to 99999999"},
        {"play-number 100000000", "N must be from 1 to 99999999"},
        {"play-number x", "N must be a whole number"},
        {"option hints on off", "unexpected 'off'"},
        {"wait", "missing argument"},
        {"wait -1", "SECONDS must be from 0"},
        {"wait 1e9", "SECONDS must be from 0"},
        {"wait nan", "SECONDS must be a number"},
        {"wait inf", "SECONDS must be a number"},
        {"wait 1s", "SECONDS must be a number"},
        // Plain decimals only, the same on every library: no plus, no hexadecimal, nothing out of range.
        {"wait +1", "SECONDS must be a number"},
        {"wait 0x10", "SECONDS must be a number"},
        {"wait -0x1p3", "SECONDS must be a number"},
        {"wait 1e999", "SECONDS must be a number"},
        {"wait 1e-400", "SECONDS must be a number"},
        {"wait .", "SECONDS must be a number"},
        {"wait 1 2", "unexpected '2'"},
        {"frames 1.5", "N must be a whole number"},
        {"frames 99999999999999999999999", "N must be a whole number from 0"},
        {"frames -3", "N must be from 0"},
        {"measure 0", "N must be from 1"},
        {"measure 5 6", "unexpected '6'"},
        {"until /game/moves == ", "missing argument"},
        {"until game/moves == 3", "a pointer starts with '/'"},
        {"until /a~2 == 3", "bad pointer"},
        {"until /a === 3", "unknown comparison '==='"},
        {"until /a == 3 -1", "MAX_SECONDS must be from 0"},
        {"until /a == nope 5", "JSON literal"},
        {"expect /a == nope", "JSON literal"},
        {"expect /a == " + std::string(100, '[') + std::string(100, ']'), "nests deeper"},
        {"call Store", "expected CLASS.OPERATION"},
        {"call Store.", "expected CLASS.OPERATION"},
        {"call .Open", "expected CLASS.OPERATION"},
        {"call Store.Open;rm", "expected CLASS.OPERATION"},
        {"call Store.Open x", "INT must be a whole number"},
        {"call Store.Open 99999999999", "INT must be"},
        {"call Store.Open 1 2", "unexpected '2'"},
        {"tap", "missing argument"},
        {"tap-cell 0 5 0", "ROW must be from 0 to 4"},
        {"tap-cell 0 0 -1", "COL must be from 0 to 4"},
        {"tap-cell -1 0 0", "CARD must be from 0"},
        {"tap-cell 0 0", "missing argument"},
        {"claim", "missing argument"},
        {"claim one", "CARD must be a whole number"},
        {"slider Volume", "missing argument"},
        {"slider Volume loud", "VALUE must be a number"},
        {"slider Volume 1e300", "VALUE must be from"},
        {"choose Mode -1", "INDEX must be from 0"},
        {"screenshot", "missing argument"},
        {"dump", "missing argument"},
        {"set-pref Coins", "missing argument"},
        {"set-pref Coins 1.5", "whole number"},
        {"set-pref Coins 3000000000", "whole number"},
        {"set-pref Coins true", "whole number"},
        {"set-pref Coins \"unclosed", "JSON literal"},
        {"load", "missing argument"},
        {"load 1 2", "unexpected '2'"},
        {"quit now", "unexpected 'now'"},
        {"wait 1\x01", "control character"},
        {std::string("wait 1\0", 7), "control character"},
        {"tap " + std::string(ScriptParser::MaxLineLength, 'x'), "longer than"},
    };
    for (const Case& c : cases) {
        const auto parsed = ScriptParser::ParseLine(c.line, 12);
        // Must stop here on failure, since the checks below read the error.
        ASSERT_TRUE(parsed.error) << c.line;
        EXPECT_FALSE(parsed.command) << c.line;
        EXPECT_EQ(parsed.error->line, 12) << c.line;
        // Only a part of the message is looked for, so a case can leave out details such as an
        // upper limit.
        EXPECT_NE(parsed.error->message.find(c.message), std::string::npos)
            << c.line << " gave: " << parsed.error->message;
    }
}

TEST(ScriptParserTest, WholeScriptStopsAtTheFirstBadLineWithItsNumber) {
    const auto script = ScriptParser::Parse("# set up\nset-pref Coins 5\n\nwait 1\nfrobnicate\nquit\n");
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, 5);
    // Commands read before the error are kept and the `quit` after it is never reached, so a
    // caller has to look at the error before running the list.
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 2);
    EXPECT_EQ(script.commands[1].line, 4);

    // Mixed input: a Windows line ending counts as one line break, and the last line needs none to
    // be read.
    const auto good = ScriptParser::Parse("wait 1\r\nquit");
    EXPECT_FALSE(good.error);
    ASSERT_EQ(good.commands.size(), 2u);
    EXPECT_EQ(good.commands[1].kind, Kind::Quit);
    EXPECT_EQ(good.commands[1].line, 2);
}

TEST(ScriptParserTest, ScriptsOverTheSizeLimitAreRefused) {
    std::string text;
    const std::string line = "frames 1\n";
    // Lines that start past the limit are refused; one that straddles it still counts.
    while (text.size() <= ScriptParser::MaxScriptBytes + line.size())
        text += line;
    // The text now ends with the first line that starts past the limit, so exactly one line is
    // there to be refused.
    const auto script = ScriptParser::Parse(text);
    ASSERT_TRUE(script.error);
    EXPECT_NE(script.error->message.find("larger than"), std::string::npos);
    // Each line is 9 bytes. With a limit of 20, lines would start at 0, 9, 18 and 27: the third
    // straddles the limit and counts, and the fourth is refused, which is 20 / 9 + 2 = 4 in whole
    // numbers.
    EXPECT_EQ(script.error->line, static_cast<int>(ScriptParser::MaxScriptBytes / line.size()) + 2);
}

} // namespace
} // namespace Quendal::App
