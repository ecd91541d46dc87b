/*
 * Decides which web addresses may go to the system browser and records those that went. Open asks
 * IsAllowed first, and a refused address reaches only the log, shortened and masked. The headless
 * flag and the record live in the current context's WebState, so both follow the context, and the
 * flag affects only later calls of Open.
 */
#include "engine/platform/WebAddress.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/WebState.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace Engine {

namespace {
WebState& State() {
    return Context::Current().GetWeb();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test comes first, as std::equal reads as many characters of the text as the prefix
    // has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// A refused address is hostile input: no control character of it reaches the log.
std::string Printable(std::string_view url) {
    std::string printable(url.substr(0, 200));
    for (char& c : printable)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return printable;
}

// Gives the offset just past the scheme; 0 can mean "neither scheme" because a match gives 7 or 8.
std::size_t AfterScheme(std::string_view url) {
    if (StartsWithNoCase(url, "https://"))
        return 8;
    if (StartsWithNoCase(url, "http://"))
        return 7;
    return 0;
}
} // namespace

bool WebAddress::IsAllowed(std::string_view url) {
    const std::size_t rest = AfterScheme(url);
    if (rest == 0)
        return false;
    // Nothing a browser or the platform's opener could read as a second argument or a command.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean)
        return false;
    // A host: the part before the first '/', '?' or '#', without any user information, not empty.
    const std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    const std::string_view host =
        authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

bool WebAddress::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error("Refusing to open web address " + Printable(url));
        return false;
    }
    WebState& state = State();
    if (state.headless) {
        state.opened.emplace_back(url);
        Log::Info("Opening web address " + std::string(url));
        return true;
    }
    // SDL needs a null-terminated string, which a view does not promise.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("Could not open web address " + address + ": " + SDL_GetError());
        return false;
    }
    // Recorded only once SDL has accepted the address.
    state.opened.push_back(address);
    Log::Info("Opening web address " + address);
    return true;
}

void WebAddress::SetHeadless(bool headless) {
    State().headless = headless;
}

const std::vector<std::string>& WebAddress::Opened() {
    return State().opened;
}

} // namespace Engine
