/*
 * Picks a random sprite from _backgrounds when the object is created and gives it to the Image
 * beside it. With no Image or an empty sprite, the picture stays as it was.
 */
#include "game/gameflow/RandomBackgroundView.h"

#include "engine/core/Random.h"
#include "engine/objects/Object.h"
#include "engine/ui/Image.h"

namespace Quendal::Code::Scripts {

void RandomBackgroundView::OnCreate() {
    auto* image = GetObject().GetComponent<Engine::Image>();
    if (!image)
        return;
    if (Engine::Sprite sprite = GetRandomSprite())
        image->SetSprite(sprite);
}

Engine::Sprite RandomBackgroundView::GetRandomSprite() const {
    if (_backgrounds.empty())
        return {};
    // The cast is in bounds only if Range leaves out its upper end: three pictures need 0 to 2.
    const int index = Engine::Random::Range(0, static_cast<int>(_backgrounds.size()));
    return _backgrounds[static_cast<std::size_t>(index)];
}

} // namespace Quendal::Code::Scripts
