// Parses arbitrary bytes as an automation script. The parser must never throw, must stop at the
// first bad line with that line's number, and every command it returns must hold values inside the
// ranges the runner relies on.

#include "app/ScriptParser.h"
#include "game/core/GameDeal.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using Quendal::App::ScriptCommand;
using Quendal::App::ScriptParser;
using Kind = ScriptCommand::Kind;

// Aborts so that the fuzzer keeps the input as a crash; the line is the script's, not this
// source's.
[[noreturn]] void Finding(const char* what, int line) {
    std::fprintf(stderr, "script fuzzer: %s (line %d)\n", what, line);
    std::abort();
}

void Require(bool condition, const char* what, int line) {
    if (!condition) {
        Finding(what, line);
    }
}

// Tab is the one character below 0x20 let through. Without the cast, bytes of 0x80 and up would be
// negative where char is signed and would count as control characters: 0xC3 would read as -61.
bool HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) {
            return true;
        }
    }
    return false;
}

// Checks the fields that the command's kind uses and leaves the others alone. The target is the
// exception: it is checked for control characters whatever the kind.
void CheckCommand(const ScriptCommand& command) {
    const int line = command.line;
    Require(!HasControlCharacter(command.target), "control character in a target", line);
    // The runner prints values in its messages; a value that cannot be printed would throw there.
    (void)command.value.dump();
    switch (command.kind) {
    case Kind::Wait:
        Require(std::isfinite(command.seconds) && command.seconds >= 0 &&
                    command.seconds <= ScriptParser::MaxSeconds,
                "wait out of range", line);
        break;
    case Kind::Frames:
        Require(command.frames >= 0 && command.frames <= ScriptParser::MaxFrames, "frames out of range",
                line);
        break;
    case Kind::Measure:
        // Measuring needs at least one frame, while a plain wait for frames may be 0.
        Require(command.frames >= 1 && command.frames <= ScriptParser::MaxFrames, "measure out of range",
                line);
        break;
    case Kind::Until:
        Require(std::isfinite(command.seconds) && command.seconds >= 0 &&
                    command.seconds <= ScriptParser::MaxSeconds,
                "until limit out of range", line);
        // Until carries a time limit and also a pointer, which the Expect case checks.
        [[fallthrough]];
    case Kind::Expect:
        // The empty test comes first because front() needs a character. Building the json_pointer
        // afterwards throws on a bad escape such as "/a~2", so a pointer the library cannot read
        // ends the run too.
        Require(!command.pointer.empty() && command.pointer.front() == '/', "pointer without '/'", line);
        (void)nlohmann::json::json_pointer(command.pointer);
        break;
    case Kind::Call:
        Require(!command.target.empty() && !command.operation.empty(), "call without class or operation",
                line);
        break;
    case Kind::Tap:
    case Kind::Screenshot:
    case Kind::Dump:
        Require(!command.target.empty(), "missing target", line);
        break;
    case Kind::TapCell:
        // Rows and columns count from 0 to 4. The card's index is checked by the Claim case below.
        Require(command.row >= 0 && command.row < 5 && command.column >= 0 && command.column < 5,
                "cell out of the card", line);
        [[fallthrough]];
    case Kind::Claim:
        Require(command.card >= 0, "negative card", line);
        break;
    case Kind::Slider:
        Require(!command.target.empty() && std::isfinite(command.number) &&
                    std::fabs(command.number) <= ScriptParser::MaxSliderMagnitude,
                "slider out of range", line);
        break;
    case Kind::Choose:
        // The argument is optional, so it is tested before it is read.
        Require(!command.target.empty() && command.argument && *command.argument >= 0, "bad choice", line);
        break;
    case Kind::SetPref:
        Require(!command.target.empty(), "set-pref without key", line);
        // A string passes whatever it holds. Among numbers, 3000000000 is above INT_MAX and 1.5 is
        // not an integer, so both fail.
        Require(command.value.is_string() || (command.value.is_number_integer() && command.value >= INT_MIN &&
                                              command.value <= INT_MAX),
                "set-pref value neither int nor string", line);
        break;
    case Kind::Load:
        // A scene is given by index or by name. When there is an index it alone decides, and the
        // target may be empty.
        Require(command.argument ? *command.argument >= 0 : !command.target.empty(), "bad scene", line);
        break;
    case Kind::Option:
        Require(!command.target.empty() && command.argument, "option without name or value", line);
        break;
    case Kind::PlayNumber: {
        using Quendal::Code::Infrastructure::Generators::GameDeal;
        Require(command.argument && *command.argument >= GameDeal::MinNumber &&
                    *command.argument <= GameDeal::MaxNumber,
                "game number out of range", line);
        break;
    }
    case Kind::Back:
    case Kind::Quit:
        break;
    }
}

} // namespace

// Parses the input as a whole, then again one line at a time, and compares the kinds and line
// numbers of the two results. The values inside the commands are checked at the end, on the whole
// parse only.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptParser::Script script = ScriptParser::Parse(text);

    // The same text, line by line, must give the same commands and stop at the same line.
    int lineNumber = 0;
    // offset is where the next line starts; next is the index of the whole parse's command that
    // the next line with a command must match.
    std::size_t offset = 0;
    std::size_t next = 0;
    bool stopped = false;
    // The size limit is tested at the start of a line, so a line that begins below it is read to
    // its end even when it runs past.
    while (offset < text.size() && offset < ScriptParser::MaxScriptBytes && !stopped) {
        ++lineNumber;
        // Without a further newline find returns npos, which min cuts to the text's size. For
        // "a\nb" the ends are 1 and 3, and the offsets run 0, 2, 4.
        const std::size_t end = std::min(text.find('\n', offset), text.size());
        const auto line = ScriptParser::ParseLine(text.substr(offset, end - offset), lineNumber);
        // Having neither is allowed: such a line adds no command and the loop goes on.
        Require(!(line.command && line.error), "a line gave both a command and an error", lineNumber);
        if (line.error) {
            Require(!line.error->message.empty(), "an error without a message", lineNumber);
            stopped = true;
        } else if (line.command) {
            Require(next < script.commands.size(), "a command missing from the whole parse", lineNumber);
            Require(script.commands[next].kind == line.command->kind &&
                        script.commands[next].line == lineNumber,
                    "the whole parse disagrees with the line", lineNumber);
            ++next;
        }
        // Steps over the newline. After a last line without one, offset is one past the size,
        // which is why the check after the loop uses >= and not ==.
        offset = end + 1;
    }
    if (script.error) {
        // Past the size limit the whole parse stops on a line that may be fine by itself.
        Require(stopped || offset >= ScriptParser::MaxScriptBytes, "an error no line gives", lineNumber);
        Require(script.error->line == (stopped ? lineNumber : lineNumber + 1), "error on the wrong line",
                script.error->line);
    } else {
        // With no error reported, the loop must have reached the end of the text without meeting a
        // bad line.
        Require(!stopped && offset >= text.size(), "a bad line was accepted", lineNumber);
        // The loop has matched each line's command in turn, so an equal count shows that the whole
        // parse holds nothing more.
        Require(next == script.commands.size(), "extra commands", lineNumber);
    }

    int previous = 0;
    for (const ScriptCommand& command : script.commands) {
        // Starting from 0 makes the first line number at least 1, and the strict comparison allows
        // one command per line at most.
        Require(command.line > previous, "command lines out of order", command.line);
        previous = command.line;
        CheckCommand(command);
    }
    return 0;
}
