/*
 * Turns the text of an automation script into commands, checking words, ranges and JSON values
 * before anything is run. Parse cuts the text into lines; ParseLine screens a line, drops its
 * comment and splits off the command's name; ParseCommand reads the arguments that name calls for.
 * The helpers work on views into the script's text and throw Failure, which ParseLine catches and
 * turns into a ScriptError with the line number. Commands copy what they keep into strings of
 * their own, so they don't depend on that text afterwards. Parsing stops at the first error.
 */
#include "app/ScriptParser.h"

#include "game/core/GameDeal.h"
#include "game/progress/PlayerOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace Quendal::App {

namespace {

// Deeper JSON than this is no literal anyone writes; the limit keeps the recursive reader's stack small.
constexpr int MaxJsonDepth = 64;
// The highest card index a script may give, itself included. Whether such a card is in play is not
// checked here.
constexpr int CardLimit = 1000;
// Rows and columns count from 0, so a cell's indices run from 0 to 4.
constexpr int CardSide = 5;

// Holds just the reason: the helpers don't know the line number or the command's name, which
// ParseLine adds.
struct Failure {
    std::string message;
};

// Space and tab are enough: ParseLine takes off one '\r' at the end and refuses the other control
// characters.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the same text; a text of blanks alone gives an empty one.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Cuts the comment off: a '#' at the start of a word and outside a JSON string.
std::string_view WithoutComment(std::string_view line) {
    // Quotes are followed so that a '#' inside a JSON string stays. A quote left open keeps the
    // rest of the line.
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            // Steps over the escaped character, so the \" in "a\" # b" doesn't end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '#' && (i == 0 || IsSpace(line[i - 1]))) {
            // The '#' in `tap Card#2` is part of the word and stays, while `tap Card #2` is cut to
            // `tap Card `.
            return line.substr(0, i);
        }
    }
    return line;
}

// The first word and the rest, both trimmed.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view text) {
    // "  wait  2 " gives "wait" and "2". A text without words gives two empty views, which is how
    // callers notice a missing argument.
    text = Trim(text);
    const auto end = std::find_if(text.begin(), text.end(), IsSpace);
    const auto length = static_cast<std::size_t>(end - text.begin());
    return {text.substr(0, length), Trim(text.substr(length))};
}

// Everything before the last word, and the last word.
std::pair<std::string_view, std::string_view> SplitLast(std::string_view text) {
    text = Trim(text);
    // "[1, 2] 10" gives "[1, 2]" and "10". A single word comes back as the last one, with an empty
    // first part.
    std::size_t start = text.size();
    while (start > 0 && !IsSpace(text[start - 1]))
        --start;
    return {Trim(text.substr(0, start)), text.substr(start)};
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Accepts a minus sign but no plus, as std::from_chars does. The bounds are inclusive, and `what`
// names the argument in the message.
std::int64_t ParseInteger(std::string_view text, std::int64_t low, std::int64_t high, std::string_view what) {
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number too big for 64 bits is still a number, so it gets the message with the range and
    // not the one about its form.
    if (text.empty() || error == std::errc::result_out_of_range)
        throw Failure{std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not " + Quoted(text)};
    // `stop` short of the end means something follows the digits, as in 12x.
    if (error != std::errc() || stop != end)
        throw Failure{std::string(what) + " must be a whole number, not " + Quoted(text)};
    if (value < low || value > high)
        throw Failure{std::string(what) + " must be from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not " + Quoted(text)};
    return value;
}

// Both bounds are ints, so a value that passed the range check fits the cast.
int ParseInt(std::string_view text, int low, int high, std::string_view what) {
    return static_cast<int>(ParseInteger(text, low, high, what));
}

// A plain decimal number: no sign but a minus, no spaces, no hexadecimal, nothing after it.
std::optional<double> DecimalNumber(std::string_view text) {
    // The sign is set aside to look at the first character after it. This check is what refuses
    // inf, nan, hexadecimal and a leading plus or blank, which strtod would read.
    const std::string_view digits = text.substr(text.empty() || text[0] != '-' ? 0 : 1);
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.') ||
        digits.substr(0, 2) == "0x" || digits.substr(0, 2) == "0X")
        return std::nullopt;
    // strtod needs a terminating null, which a view into the line doesn't have.
    const std::string copy(text);
    char* stop = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &stop);
    // 1e400 fails by ERANGE; 1.5x and a lone '.' fail because reading stopped before the end.
    if (errno == ERANGE || stop != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double ParseNumber(std::string_view text, double low, double high, std::string_view what) {
    const std::optional<double> parsed = DecimalNumber(text);
    if (!parsed)
        throw Failure{std::string(what) + " must be a number, not " + Quoted(text)};
    // DecimalNumber lets no NaN through, so the two comparisons below are enough to keep the value
    // in range.
    const double value = *parsed;
    if (value < low || value > high)
        throw Failure{std::string(what) + " must be from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not " + Quoted(text)};
    return value;
}

// Counts brackets outside strings without checking that they match: [[1], {"a": "["}] gives 2. It
// runs in a loop, so measuring a deep text costs no stack.
int JsonDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Takes the whole text as one literal, so "5 10" gives nothing. The last argument of parse turns
// exceptions off, and a failed parse comes back as a discarded value.
std::optional<nlohmann::json> TryJson(std::string_view text) {
    if (text.empty() || JsonDepth(text) > MaxJsonDepth)
        return std::nullopt;
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

nlohmann::json ParseJson(std::string_view text) {
    // TryJson refuses deep nesting as well, but without a reason; testing here first gives it a
    // message of its own.
    if (JsonDepth(text) > MaxJsonDepth)
        throw Failure{"the value nests deeper than " + std::to_string(MaxJsonDepth) + " levels"};
    if (auto value = TryJson(text))
        return *value;
    throw Failure{"the value must be a JSON literal (a number, \"text\", true, false, null, [...] or {...}), "
                  "not " +
                  Quoted(text)};
}

// An empty pointer, which in JSON Pointer means the whole document, is refused too: a script has
// to name a place within the snapshot.
std::string ParsePointer(std::string_view text) {
    if (text.empty() || text.front() != '/')
        throw Failure{"a pointer starts with '/', as in /game/moves, not " + Quoted(text)};
    // The pointer object is built just to have the library check the text, and is dropped again.
    // Its exception becomes a Failure because that is the type ParseLine catches.
    try {
        (void)nlohmann::json::json_pointer(std::string(text));
    } catch (const nlohmann::json::exception&) {
        throw Failure{"bad pointer " + Quoted(text) + " ('~' must be followed by 0 or 1)"};
    }
    return std::string(text);
}

// Whole words are compared, so "<" and "<=" can't be confused and the order of the table doesn't
// matter.
Comparison ParseComparison(std::string_view text) {
    static constexpr std::pair<std::string_view, Comparison> Operators[] = {
        {"==", Comparison::Equal},         {"!=", Comparison::NotEqual}, {"<", Comparison::Less},
        {"<=", Comparison::LessOrEqual},   {">", Comparison::Greater},   {">=", Comparison::GreaterOrEqual},
        {"contains", Comparison::Contains}};
    for (const auto& [name, comparison] : Operators)
        if (name == text)
            return comparison;
    throw Failure{"unknown comparison " + Quoted(text) + " (use ==, !=, <, <=, >, >= or contains)"};
}

// Letters, digits and '_', not starting with a digit. A dot fails, which is how `call A.B.C` is
// refused. The casts are needed because the <cctype> functions don't take negative values.
bool IsIdentifier(std::string_view text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front())))
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Called with what is left after the last argument, so extra words are an error and not silently
// dropped.
void RequireNothingMore(std::string_view rest, std::string_view usage) {
    if (!rest.empty())
        throw Failure{"unexpected " + Quoted(rest) + "; usage: " + std::string(usage)};
}

// Returns the word itself so that the check can stand inside the call that parses it.
std::string_view RequireWord(std::string_view word, std::string_view usage) {
    if (word.empty())
        throw Failure{"missing argument; usage: " + std::string(usage)};
    return word;
}

// POINTER OP VALUE, shared by expect and until.
void ParseCondition(std::string_view arguments, ScriptCommand& command, std::string_view usage) {
    // The value is the whole rest of the line, so a string or array with spaces in it needs no
    // special care. That leaves no room for a further argument, which is why `until` does its own
    // splitting.
    auto [pointer, afterPointer] = SplitFirst(arguments);
    command.pointer = ParsePointer(RequireWord(pointer, usage));
    auto [comparison, value] = SplitFirst(afterPointer);
    command.comparison = ParseComparison(RequireWord(comparison, usage));
    command.value = ParseJson(RequireWord(value, usage));
}

// Names are matched exactly, case included. A wrong argument leaves by a Failure, so a command
// that is returned has passed the checks of its branch; fields its kind doesn't use keep their
// defaults.
ScriptCommand ParseCommand(std::string_view name, std::string_view arguments) {
    ScriptCommand command;
    if (name == "wait") {
        constexpr std::string_view usage = "wait SECONDS";
        auto [seconds, rest] = SplitFirst(arguments);
        command.kind = ScriptCommand::Kind::Wait;
        command.seconds = ParseNumber(RequireWord(seconds, usage), 0, ScriptParser::MaxSeconds, "SECONDS");
        RequireNothingMore(rest, usage);
    } else if (name == "frames") {
        constexpr std::string_view usage = "frames N";
        auto [frames, rest] = SplitFirst(arguments);
        command.kind = ScriptCommand::Kind::Frames;
        command.frames = ParseInteger(RequireWord(frames, usage), 0, ScriptParser::MaxFrames, "N");
        RequireNothingMore(rest, usage);
    } else if (name == "measure") {
        constexpr std::string_view usage = "measure N";
        auto [frames, rest] = SplitFirst(arguments);
        command.kind = ScriptCommand::Kind::Measure;
        // At least one frame, where `frames` also takes 0.
        command.frames = ParseInteger(RequireWord(frames, usage), 1, ScriptParser::MaxFrames, "N");
        RequireNothingMore(rest, usage);
    } else if (name == "until") {
        constexpr std::string_view usage = "until POINTER OP VALUE [MAX_SECONDS]";
        command.kind = ScriptCommand::Kind::Until;
        // Stands unless a limit is found after the value below.
        command.seconds = ScriptParser::DefaultUntilSeconds;
        auto [pointer, afterPointer] = SplitFirst(arguments);
        auto [comparison, valueAndLimit] = SplitFirst(afterPointer);
        command.pointer = ParsePointer(RequireWord(pointer, usage));
        command.comparison = ParseComparison(RequireWord(comparison, usage));
        RequireWord(valueAndLimit, usage);
        // The rest is first tried as one value, so the space in `until /a == "x y"` doesn't split
        // the string. `until /a >= 5 10` is no single literal and goes on to the split: value 5,
        // limit 10 seconds.
        if (auto whole = TryJson(valueAndLimit)) {
            command.value = std::move(*whole);
        } else {
            // The last word must now be the limit, and what comes before it must be a complete
            // literal: [1, 2] 10 gives the array and 10.
            auto [value, limit] = SplitLast(valueAndLimit);
            if (value.empty())
                throw Failure{"missing value; usage: " + std::string(usage)};
            command.value = ParseJson(value);
            command.seconds = ParseNumber(limit, 0, ScriptParser::MaxSeconds, "MAX_SECONDS");
        }
    } else if (name == "call") {
        constexpr std::string_view usage = "call CLASS.OPERATION [INT]";
        auto [target, rest] = SplitFirst(arguments);
        RequireWord(target, usage);
        // Split at the first dot. Without one, find gives npos, min keeps the whole word as the
        // class, and the empty operation fails the identifier check.
        const auto dot = target.find('.');
        const auto className = target.substr(0, std::min(dot, target.size()));
        const auto operation = dot == std::string_view::npos ? std::string_view() : target.substr(dot + 1);
        if (!IsIdentifier(className) || !IsIdentifier(operation))
            throw Failure{"expected CLASS.OPERATION, as in PausePageHandler.OpenPausePage, not " +
                          Quoted(target)};
        command.kind = ScriptCommand::Kind::Call;
        command.target = std::string(className);
        command.operation = std::string(operation);
        // The argument stays unset when left out, which differs from giving 0.
        auto [argument, more] = SplitFirst(rest);
        if (!argument.empty())
            command.argument = ParseInt(argument, INT_MIN, INT_MAX, "INT");
        RequireNothingMore(more, usage);
    } else if (name == "tap") {
        // The whole rest of the line is the path, so object names may hold spaces.
        command.kind = ScriptCommand::Kind::Tap;
        command.target = std::string(RequireWord(arguments, "tap PATH"));
    } else if (name == "tap-cell") {
        constexpr std::string_view usage = "tap-cell CARD ROW COL";
        auto [card, afterCard] = SplitFirst(arguments);
        auto [row, afterRow] = SplitFirst(afterCard);
        auto [column, rest] = SplitFirst(afterRow);
        command.kind = ScriptCommand::Kind::TapCell;
        command.card = ParseInt(RequireWord(card, usage), 0, CardLimit, "CARD");
        command.row = ParseInt(RequireWord(row, usage), 0, CardSide - 1, "ROW");
        command.column = ParseInt(RequireWord(column, usage), 0, CardSide - 1, "COL");
        RequireNothingMore(rest, usage);
    } else if (name == "claim") {
        constexpr std::string_view usage = "claim CARD";
        auto [card, rest] = SplitFirst(arguments);
        command.kind = ScriptCommand::Kind::Claim;
        command.card = ParseInt(RequireWord(card, usage), 0, CardLimit, "CARD");
        RequireNothingMore(rest, usage);
    } else if (name == "slider" || name == "choose") {
        const bool slider = name == "slider";
        const std::string_view usage = slider ? "slider PATH VALUE" : "choose PATH INDEX";
        // Split from the end because the path may hold spaces: `slider Canvas/Bet Slider 0.5`
        // gives "Canvas/Bet Slider" and "0.5". With a single word the path comes out empty and
        // counts as missing.
        auto [path, value] = SplitLast(arguments);
        if (path.empty())
            throw Failure{"missing argument; usage: " + std::string(usage)};
        command.target = std::string(path);
        if (slider) {
            command.kind = ScriptCommand::Kind::Slider;
            command.number = ParseNumber(value, -ScriptParser::MaxSliderMagnitude,
                                         ScriptParser::MaxSliderMagnitude, "VALUE");
        } else {
            command.kind = ScriptCommand::Kind::Choose;
            command.argument = ParseInt(value, 0, INT_MAX, "INDEX");
        }
    } else if (name == "screenshot") {
        command.kind = ScriptCommand::Kind::Screenshot;
        command.target = std::string(RequireWord(arguments, "screenshot FILE"));
    } else if (name == "dump") {
        command.kind = ScriptCommand::Kind::Dump;
        command.target = std::string(RequireWord(arguments, "dump FILE|-"));
    } else if (name == "expect") {
        command.kind = ScriptCommand::Kind::Expect;
        ParseCondition(arguments, command, "expect POINTER OP VALUE");
    } else if (name == "set-pref") {
        constexpr std::string_view usage = "set-pref KEY INT|\"STRING\"";
        auto [key, value] = SplitFirst(arguments);
        command.kind = ScriptCommand::Kind::SetPref;
        command.target = std::string(RequireWord(key, usage));
        command.value = ParseJson(RequireWord(value, usage));
        // The literal's form counts: 1.0 is read as a floating-point number and refused, though
        // its value is whole. A string needs its quotes, since the value is parsed as JSON.
        const bool isInt =
            command.value.is_number_integer() && command.value >= INT_MIN && command.value <= INT_MAX;
        if (!isInt && !command.value.is_string())
            throw Failure{"the value must be a whole number from " + std::to_string(INT_MIN) + " to " +
                          std::to_string(INT_MAX) + " or a \"string\", not " + Quoted(value)};
    } else if (name == "load") {
        constexpr std::string_view usage = "load N|NAME";
        auto [scene, rest] = SplitFirst(arguments);
        command.kind = ScriptCommand::Kind::Load;
        RequireWord(scene, usage);
        // The first character decides between index and name, so `2nd` is read as a bad index and
        // not as a name. Just one of `argument` and `target` gets set.
        if (std::isdigit(static_cast<unsigned char>(scene.front())))
            command.argument = ParseInt(scene, 0, INT_MAX, "N");
        else
            command.target = std::string(scene);
        RequireNothingMore(rest, usage);
    } else if (name == "option") {
        constexpr std::string_view usage = "option NAME VALUE";
        using Code::Scripts::PlayerOptions;
        auto [optionName, afterName] = SplitFirst(arguments);
        auto [value, rest] = SplitFirst(afterName);
        // The name and the value are both checked against the table of options while parsing, so a
        // misspelt option is reported before any command of the script is run.
        const PlayerOptions::Option* option = PlayerOptions::Find(RequireWord(optionName, usage));
        if (!option) {
            std::string names;
            // The names are taken from the table itself, so the message follows when options are
            // added.
            for (const auto& known : PlayerOptions::All())
                names += (names.empty() ? "" : ", ") + std::string(known.name);
            throw Failure{"unknown option " + Quoted(optionName) + " (one of " + names + ")"};
        }
        const auto parsed = PlayerOptions::Parse(*option, RequireWord(value, usage));
        if (!parsed)
            throw Failure{std::string(option->name) + " takes " + PlayerOptions::Usage(*option) + ", not " +
                          Quoted(value)};
        RequireNothingMore(rest, usage);
        command.kind = ScriptCommand::Kind::Option;
        // Keeps the name as the table has it, along with the parsed number and not the word from
        // the script.
        command.target = std::string(option->name);
        command.argument = *parsed;
    } else if (name == "back") {
        command.kind = ScriptCommand::Kind::Back;
        RequireNothingMore(arguments, "back");
    } else if (name == "play-number") {
        constexpr std::string_view usage = "play-number N";
        using Code::Infrastructure::Generators::GameDeal;
        auto [number, rest] = SplitFirst(arguments);
        command.kind = ScriptCommand::Kind::PlayNumber;
        // The range comes from GameDeal, so the script follows the game when its numbers change.
        command.argument =
            ParseInt(RequireWord(number, usage), GameDeal::MinNumber, GameDeal::MaxNumber, "N");
        RequireNothingMore(rest, usage);
    } else if (name == "quit") {
        command.kind = ScriptCommand::Kind::Quit;
        RequireNothingMore(arguments, "quit");
    } else {
        throw Failure{"unknown command " + Quoted(name)};
    }
    return command;
}

} // namespace

// The result holds a command or an error, or neither for a line that is blank or all comment.
ScriptParser::Line ScriptParser::ParseLine(std::string_view text, int lineNumber) {
    Line result;
    // Left over from a line ending in "\r\n"; it must go before the check for control characters,
    // which would refuse it.
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    // Counted in bytes and before the comment is cut, so a long comment counts as well.
    if (text.size() > MaxLineLength) {
        result.error = ScriptError{lineNumber, "the line is longer than " + std::to_string(MaxLineLength) +
                                                   " characters"};
        return result;
    }
    // The cast matters where char is signed: the bytes of a UTF-8 character would be negative
    // there, fall below 0x20 and be refused.
    if (std::any_of(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
        })) {
        result.error = ScriptError{lineNumber, "the line holds a control character"};
        return result;
    }
    const auto [name, arguments] = SplitFirst(WithoutComment(text));
    if (name.empty())
        return result;
    // ParseCommand throws before anything is assigned, so `command` stays empty when `error` is
    // set. Exceptions of other types pass through to the caller.
    try {
        result.command = ParseCommand(name, arguments);
        result.command->line = lineNumber;
    } catch (const Failure& failure) {
        result.error = ScriptError{lineNumber, std::string(name) + ": " + failure.message};
    }
    return result;
}

ScriptParser::Script ScriptParser::Parse(std::string_view text) {
    Script script;
    int lineNumber = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        ++lineNumber;
        // Tested where a line begins: a line that starts below the limit is still read to its end,
        // and the next one gets the error.
        if (offset >= MaxScriptBytes) {
            script.error = ScriptError{lineNumber, "the script is larger than " +
                                                       std::to_string(MaxScriptBytes) + " bytes"};
            return script;
        }
        // Without a further '\n', find gives npos and min turns that into the end of the text, so
        // the last line needs no line break.
        const auto end = std::min(text.find('\n', offset), text.size());
        auto line = ParseLine(text.substr(offset, end - offset), lineNumber);
        // The commands read so far stay in the script beside the error, so a caller must look at
        // `error` before using them.
        if (line.error) {
            script.error = std::move(line.error);
            return script;
        }
        if (line.command)
            script.commands.push_back(std::move(*line.command));
        // Steps over the '\n'. After a last line without one, offset lands one past the size,
        // which ends the loop: "a\nb" goes 0, 2, 4. A '\n' at the very end starts no extra line.
        offset = end + 1;
    }
    return script;
}

} // namespace Quendal::App
