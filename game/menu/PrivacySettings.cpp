/*
 * Works out the address anew on each call, so SetUrl and ClearUrl count from the next one.
 */
#include "game/menu/PrivacySettings.h"

#include <cstdlib>

namespace Quendal::Code::Scripts {

std::string PrivacySettings::Url() {
    // A set address wins even when empty; an empty environment variable is passed over.
    if (_url)
        return *_url;
    if (const char* fromEnvironment = std::getenv(EnvironmentVariable); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return std::string(DefaultUrl);
}

void PrivacySettings::SetUrl(std::string url) {
    _url = std::move(url);
}

void PrivacySettings::ClearUrl() {
    _url.reset();
}

} // namespace Quendal::Code::Scripts
