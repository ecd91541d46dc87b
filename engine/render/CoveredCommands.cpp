/*
 * Shortens a display list by dropping what a later opaque picture hides. Cull searches backwards
 * for the last command that Covers accepts, then removes the commands before it except groups,
 * telling the caches to keep the pictures and texts it drops. It relies on the sprite cache to
 * know whether a picture is opaque.
 */
#include "engine/render/CoveredCommands.h"

#include "engine/render/DisplayList.h"
#include "engine/render/PixelMath.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

#include <SDL_render.h>
#include <algorithm>
#include <iterator>
#include <vector>

namespace Engine {

namespace {

bool Covers(const DrawCommand& command, const SDL_Rect& output, const SpriteCache& sprites) {
    if (command.kind != DrawCommand::Kind::Picture || command.clip.active || command.flip != SDL_FLIP_NONE ||
        ColorChannel(command.alpha) != 255)
        return false;
    // The picture may reach past the output, but must not fall short of it.
    if (!PixelMath::Contains(command.rect, output))
        return false;
    const Sprite::Data* data = command.sprite.GetData();
    // A sided picture drawn wider than made is copied in pieces, which need not join up opaque.
    if (!data || data->sideWidth > 0)
        return false;
    // Only one already made is known to be opaque; a first frame draws everything.
    const Texture* made = sprites.Made(command.sprite, command.made.width, command.made.height);
    return made && made->Opaque();
}

} // namespace

std::size_t CoveredCommands::Cull(DisplayList& list, const SDL_Rect& output, SpriteCache& sprites,
                                  TextCache& texts) {
    std::vector<DrawCommand>& commands = list.commands;
    const auto cover = std::find_if(commands.rbegin(), commands.rend(), [&](const DrawCommand& command) {
        return Covers(command, output, sprites);
    });
    if (cover == commands.rend())
        return 0;
    // base() points one past the cover, so one step back is the cover itself, which stays: found
    // at index 5, only commands 0 to 4 can go.
    const auto end = std::prev(cover.base());
    // The predicate also does the cache bookkeeping, once for each command, before its entry is
    // dropped.
    const auto kept = std::remove_if(commands.begin(), end, [&](const DrawCommand& command) {
        if (command.kind == DrawCommand::Kind::Picture)
            sprites.KeepMade(command.sprite, command.made.width, command.made.height);
        else if (command.kind == DrawCommand::Kind::Text)
            texts.KeepMade(command.text);
        return command.kind != DrawCommand::Kind::Group;
    });
    const auto culled = static_cast<std::size_t>(std::distance(kept, end));
    commands.erase(kept, end);
    return culled;
}

} // namespace Engine
