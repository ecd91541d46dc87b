#include "app/ScriptSession.h"

#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <istream>
#include <string>

namespace Quendal::App {

std::optional<ScriptError> ScriptSession::RunFile(std::istream& input, ScriptRunner& runner) {
    // Read as it comes, not into a buffer of the largest size allowed; one byte past the limit is
    // enough for the parser to refuse a script that is too large.
    std::string text;
    std::array<char, 4096> chunk{};
    while (text.size() <= ScriptParser::MaxScriptBytes && input) {
        input.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto read = static_cast<std::size_t>(input.gcount());
        text.append(chunk.data(), std::min(read, ScriptParser::MaxScriptBytes + 1 - text.size()));
    }
    const auto script = ScriptParser::Parse(text);
    if (script.error)
        return script.error;
    return runner.RunAll(script.commands);
}

std::optional<ScriptError> ScriptSession::RunStream(std::istream& input, ScriptRunner& runner) {
    int lineNumber = 0;
    std::string line;
    while (!runner.QuitRequested()) {
        // A line longer than the limit is not kept whole: one character past it is enough to refuse it.
        line.clear();
        bool ended = false;
        for (int c = input.get(); c != std::char_traits<char>::eof(); c = input.get()) {
            if (c == '\n') {
                ended = true;
                break;
            }
            if (line.size() <= ScriptParser::MaxLineLength)
                line.push_back(static_cast<char>(c));
        }
        if (!ended && line.empty())
            return std::nullopt;
        const auto parsed = ScriptParser::ParseLine(line, ++lineNumber);
        if (parsed.error)
            return parsed.error;
        if (parsed.command)
            if (auto error = runner.Run(*parsed.command))
                return error;
        if (!ended)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Quendal::App
