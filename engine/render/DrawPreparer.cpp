/*
 * Turns recorded commands into draws that name their textures. The Want passes walk a list and its
 * nested groups and tell the sprite and text caches what will be needed; Resolve later walks the
 * same commands, fetches each texture from those caches and appends the draws. The draws hold
 * plain texture pointers, so the caches must keep the textures for as long as the draws are
 * replayed. Groups already kept from an earlier frame are passed over by both steps, while Hold
 * still reaches into them.
 */
#include "engine/render/DrawPreparer.h"

#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine {

namespace {
// Below this a scaled copy costs less than the extra pass.
constexpr int StretchedPixelsAtLeast = 64 * 64;

// Hashes the address alone, not what lies there.
std::size_t PointerHash(const void* pointer) {
    return std::hash<const void*>{}(pointer);
}

// A sided picture's texture drawn across a wider rectangle (Sprite::FromSidedSvgAtSize): the sides
// at their own width, the middle repeated whole between them and cut at the end; any difference in
// height is stretched.
void AddSided(const Texture& texture, int side, SDL_Rect rect, const Draw& look, std::vector<Draw>& draws) {
    const int height = texture.Height();
    // Must be above zero, or the loop below would never advance; ResolvePicture checks this before
    // calling.
    const int middle = texture.Width() - 2 * side;
    // Each piece takes its clip, tint, blending and key from `look` and differs only in source,
    // target and bounds. Pieces without width are dropped.
    const auto copy = [&look, &draws](SDL_Rect source, SDL_Rect target) {
        if (target.w <= 0)
            return;
        Draw draw = look;
        draw.wholeSource = false;
        draw.source = source;
        draw.target = target;
        draw.bounds = target;
        draws.push_back(draw);
    };
    // In a rectangle narrower than two sides each side gets at most half: side 20 in width 30
    // gives 15 and 15, with no middle.
    const int sides = std::min(side, rect.w / 2);
    copy({0, 0, sides, height}, {rect.x, rect.y, sides, rect.h});
    // A texture 100 wide with sides of 20 has a middle of 60. Across a rectangle 200 wide the
    // middle runs from 20 to 180 in pieces of 60, 60 and 40, the last cut in its source as well so
    // that it is not squeezed.
    for (int x = rect.x + sides; x < rect.x + rect.w - sides; x += middle) {
        const int width = std::min(middle, rect.x + rect.w - sides - x);
        copy({side, 0, width, height}, {x, rect.y, width, rect.h});
    }
    copy({texture.Width() - sides, 0, sides, height}, {rect.x + rect.w - sides, rect.y, sides, rect.h});
}

// The alpha comes from its own parameter and the colour's is ignored. The caller still has to set
// the place, the bounds and the key.
Draw TintedCopy(const DrawClip& clip, SDL_Texture* texture, Color color, float alpha) {
    Draw draw;
    draw.kind = Draw::Kind::CopyFractional;
    draw.clip = clip;
    draw.texture = texture;
    draw.r = ColorChannel(color.r);
    draw.g = ColorChannel(color.g);
    draw.b = ColorChannel(color.b);
    draw.a = ColorChannel(alpha);
    return draw;
}
} // namespace

// A lent command already has its draws and a kept group its prepared list, so neither asks for a
// texture here.
void DrawPreparer::WantPictures(const DisplayList& list) {
    for (const DrawCommand& command : list.commands)
        if (command.kind == DrawCommand::Kind::Picture && !command.lent)
            _sprites.Want(command.sprite, command.made.width, command.made.height);
    for (const auto& group : list.groups)
        if (!group->kept)
            WantPictures(group->list);
}

void DrawPreparer::WantTexts(const DisplayList& list) {
    for (const DrawCommand& command : list.commands)
        if (command.kind == DrawCommand::Kind::Text && !command.lent)
            _texts.Want(command.text);
    for (const auto& group : list.groups)
        if (!group->kept)
            WantTexts(group->list);
}

// Lent commands and kept groups are not skipped here, unlike in WantPictures and WantTexts: they
// ask for nothing new, yet what they show must stay held too.
void DrawPreparer::Hold(const DisplayList& list, std::uint64_t frames) {
    for (const DrawCommand& command : list.commands)
        if (command.kind == DrawCommand::Kind::Picture)
            _sprites.Hold(command.sprite, command.made.width, command.made.height, frames);
        else if (command.kind == DrawCommand::Kind::Text)
            _texts.Hold(command.text, frames);
    for (const auto& group : list.groups)
        Hold(group->list, frames);
}

void DrawPreparer::WantAhead(const DisplayList& list, std::uint64_t heldFrames) {
    for (const DrawCommand& command : list.commands) {
        if (command.kind == DrawCommand::Kind::Picture)
            _sprites.WantAhead(command.sprite, command.made.width, command.made.height, heldFrames);
        else if (command.kind == DrawCommand::Kind::Text)
            _texts.WantAhead(command.text, heldFrames);
    }
    for (const auto& group : list.groups)
        if (!group->kept)
            WantAhead(group->list, heldFrames);
}

// Only asks the caches. A fill needs nothing made, and for a group true says nothing about the
// commands inside it, which have to be asked one by one.
bool DrawPreparer::Made(const DrawCommand& command) const {
    if (command.kind == DrawCommand::Kind::Picture)
        return _sprites.Has(command.sprite, command.made.width, command.made.height);
    if (command.kind == DrawCommand::Kind::Text)
        return _texts.Has(command.text);
    return true;
}

// Every command adds exactly one entry to drawEnds, even when it made no draw, so command i owns
// the draws from the previous entry (0 for the first) up to its own. A fill, a picture without a
// texture and a sided picture of five pieces give 1, 1, 6.
void DrawPreparer::Resolve(DisplayList& list) {
    list.draws.clear();
    list.drawEnds.clear();
    for (DrawCommand& command : list.commands) {
        // The lent draws must lie outside this list's own draws, which were cleared above.
        if (command.lent) {
            for (std::uint32_t i = 0; i < command.lentCount; ++i) {
                list.draws.push_back(command.lent[i]);
                list.draws.back().lent = true;
            }
            // The loan serves once: a further Resolve of this list goes through the caches instead
            // of reading a pointer that may have gone stale.
            command.lent = nullptr;
            list.drawEnds.push_back(static_cast<std::uint32_t>(list.draws.size()));
            continue;
        }
        switch (command.kind) {
        case DrawCommand::Kind::Fill: {
            Draw draw;
            draw.kind = Draw::Kind::Fill;
            draw.clip = command.clip;
            draw.fractional = {command.area.x, command.area.y, command.area.width, command.area.height};
            draw.bounds = PixelBounds(draw.fractional);
            // The key takes the colours as floats, before they become bytes: alphas 0.5 and 0.501
            // both draw as 128 but give different keys.
            HashCombine(draw.key, command.color);
            HashCombine(draw.key, command.alpha);
            draw.r = ColorChannel(command.color.r);
            draw.g = ColorChannel(command.color.g);
            draw.b = ColorChannel(command.color.b);
            draw.a = ColorChannel(command.alpha);
            list.draws.push_back(draw);
            break;
        }
        case DrawCommand::Kind::Picture:
            ResolvePicture(command, list.draws);
            break;
        case DrawCommand::Kind::Text:
            ResolveText(command, list.draws);
            break;
        case DrawCommand::Kind::Group: {
            CachedGroupRecording& group = *list.groups[command.group];
            // A kept recording was prepared when it was made; the layer pass prepares it again
            // only if its texture must be drawn again.
            if (!group.kept)
                Resolve(group.list);
            Draw draw;
            draw.kind = Draw::Kind::Group;
            draw.clip = command.clip;
            draw.bounds = command.rect;
            draw.target = command.rect;
            draw.a = ColorChannel(command.alpha);
            // Judged by the byte, so an alpha of 0.999, which rounds to 255, still counts as
            // opaque and is copied without blending.
            draw.opaque = group.where.opaque && draw.a == 255;
            draw.blend = draw.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            draw.group = command.group;
            // The layer pass adds the texture and what it holds.
            HashCombine(draw.key, command.alpha);
            list.draws.push_back(draw);
            break;
        }
        }
        list.drawEnds.push_back(static_cast<std::uint32_t>(list.draws.size()));
    }
}

void DrawPreparer::ResolvePicture(const DrawCommand& command, std::vector<Draw>& draws) {
    const Sprite& sprite = command.sprite;
    const Texture* texture = _sprites.Get(sprite, command.made.width, command.made.height);
    // Without a texture the picture makes no draw, and its range in drawEnds stays empty.
    if (!texture)
        return;
    // The scale mode belongs to the texture, not to the draw, so it holds for every copy made from
    // this texture.
    if (sprite.GetData()->detail < 1.0f)
        SDL_SetTextureScaleMode(texture->Get(),
                                _softwareDrawing ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    Draw draw;
    draw.kind = Draw::Kind::Copy;
    draw.clip = command.clip;
    draw.texture = texture->Get();
    draw.target = command.rect;
    draw.bounds = command.rect;
    draw.flip = command.flip;
    // The sprite's data goes in beside the texture because a freed texture's address can come back
    // for another picture.
    draw.key = PointerHash(texture->Get());
    HashCombine(draw.key, PointerHash(sprite.GetData()));
    HashCombine(draw.key, command.color);
    HashCombine(draw.key, command.alpha);
    HashCombine(draw.key, static_cast<std::size_t>(command.flip));
    draw.r = ColorChannel(command.color.r);
    draw.g = ColorChannel(command.color.g);
    draw.b = ColorChannel(command.color.b);
    draw.a = ColorChannel(command.alpha);
    // An opaque picture drawn opaque needs no blending, which software drawing pays per pixel.
    const bool opaque = texture->Opaque() && draw.a == 255;
    draw.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const int side = sprite.GetData()->sideWidth;
    const SDL_Rect& rect = command.rect;
    // Sides are kept only when the rectangle is wider than the texture and a middle is left
    // between them. With sides of 20 and a texture 100 wide, a rectangle of 200 is pieced together
    // and one of 80 is scaled as a whole.
    if (side > 0 && command.made.width < rect.w && texture->Width() < rect.w && texture->Width() > 2 * side) {
        AddSided(*texture, side, rect, draw, draws);
        return;
    }
    // Set after the sided branch, so sided pieces, like flipped pictures, are not marked as
    // covering their bounds even when they are copied unblended.
    draw.opaque = opaque && command.flip == SDL_FLIP_NONE;
    // Software drawing blends a scaled copy pixel by pixel as it scales, three times slower than
    // stretching it first (a ball shrinking as it flies to the tube: 0.7 ms at 262 x 262).
    draw.stretch = _softwareDrawing && !opaque && command.flip == SDL_FLIP_NONE &&
                   (texture->Width() != rect.w || texture->Height() != rect.h) &&
                   rect.w * rect.h >= StretchedPixelsAtLeast;
    draws.push_back(draw);
}

void DrawPreparer::ResolveText(const DrawCommand& command, std::vector<Draw>& draws) {
    const TextCache::Entry* entry = _texts.Get(command.text);
    if (!entry)
        return;
    const Rect& pixels = command.area;
    const float factorX = command.factorX;
    const float factorY = command.factorY;
    // The fill's size alone places the text, so adding an outline does not shift it.
    const float width = static_cast<float>(entry->fill.Width()) * factorX;
    const float height = static_cast<float>(entry->fill.Height()) * factorY;
    // A text wider than its box hangs out equally on both sides: 120 in a box of 100 starts 10 to
    // the left.
    float x = pixels.x + (pixels.width - width) / 2;
    if (command.align == TextAlign::Left)
        x = pixels.x;
    else if (command.align == TextAlign::Right)
        x = pixels.x + pixels.width - width;
    float y = pixels.y + (pixels.height - height) / 2;
    if (command.verticalAlign == TextVerticalAlign::Top)
        y = pixels.y;
    else if (command.verticalAlign == TextVerticalAlign::Bottom)
        y = pixels.y + pixels.height - height;

    // A text rasterised at its drawn size is copied pixel for pixel, which also keeps it sharp.
    const bool exact = std::fabs(factorX - 1) < 0.02f && std::fabs(factorY - 1) < 0.02f;
    // Whole coordinates are needed for a pixel-for-pixel copy; a fractional corner would make the
    // target straddle pixels. Scaled text keeps its fraction and so can move smoothly.
    if (exact) {
        x = std::round(x);
        y = std::round(y);
    }
    // The outline and the fill: each a tinted copy of its own picture, set off from the text's
    // corner, at the text's scale, keyed by the text, the picture, its tint and its alpha.
    const float alpha = command.alpha;
    const auto layer = [&](const Texture& picture, Color tint, float offsetX, float offsetY) {
        Draw draw = TintedCopy(command.clip, picture.Get(), tint, alpha * tint.a);
        const auto pictureWidth = static_cast<float>(picture.Width());
        const auto pictureHeight = static_cast<float>(picture.Height());
        draw.fractional = {x - offsetX, y - offsetY, exact ? pictureWidth : pictureWidth * factorX,
                           exact ? pictureHeight : pictureHeight * factorY};
        draw.bounds = PixelBounds(draw.fractional);
        // The entry's serial starts the key, so another entry whose picture lands at the same
        // address still gets a different one.
        draw.key = static_cast<std::size_t>(entry->serial);
        HashCombine(draw.key, PointerHash(picture.Get()));
        HashCombine(draw.key, tint);
        HashCombine(draw.key, alpha);
        draws.push_back(draw);
    };
    // The outline goes first so that the fill lies over it. Its offset scales with the text: an
    // outline of 3 at factor 0.5 moves the corner by 1.5, while an exact copy moves by the whole 3
    // and stays on whole pixels.
    if (entry->outline) {
        const float ox = static_cast<float>(command.text.outline) * (exact ? 1 : factorX);
        const float oy = static_cast<float>(command.text.outline) * (exact ? 1 : factorY);
        layer(entry->outline, command.outlineColor, ox, oy);
    }
    layer(entry->fill, command.color, 0, 0);
}

} // namespace Engine
