#include "app/ScriptSession.h"

#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"

#include <istream>
#include <string>

namespace Quendal::App {

std::optional<ScriptError> ScriptSession::RunFile(std::istream& input, ScriptRunner& runner) {
    // One byte past the limit is enough for the parser to refuse a script that is too large.
    std::string text(ScriptParser::MaxScriptBytes + 1, '\0');
    input.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(input.gcount()));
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
