#include "content/sound/VoiceClips.h"

#include "engine/platform/AssetPath.h"

#include <filesystem>

namespace Quendal::Code::Content {

namespace {

// One look for the folder, not one for each of its eighty files.
std::filesystem::path VoiceFolder() {
    const std::string first = Engine::AssetPath::Find("voice/B1.ogg");
    return first.empty() ? std::filesystem::path() : std::filesystem::path(first).parent_path();
}

// Without the folder (a build without the speech tools) a clip names no file and plays nothing.
Engine::AudioClip InFolder(const std::filesystem::path& folder, const std::string& name) {
    return Engine::AudioClip::FromFile(name,
                                       folder.empty() ? std::string() : (folder / (name + ".ogg")).string());
}

} // namespace

std::vector<Engine::AudioClip> VoiceClips::Balls() {
    const std::filesystem::path folder = VoiceFolder();
    std::vector<Engine::AudioClip> clips;
    for (int number = 1; number <= 75; ++number)
        clips.push_back(
            InFolder(folder, std::string(1, "BINGO"[(number - 1) / 15]) + std::to_string(number)));
    return clips;
}

Engine::AudioClip VoiceClips::Word(const std::string& name) {
    return InFolder(VoiceFolder(), name);
}

} // namespace Quendal::Code::Content
