#pragma once

#include "engine/objects/Component.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace Quendal::Code::Scripts {

// Gives the image on its object one picture of the list, chosen at random.
class RandomBackgroundView : public Engine::Component {
public:
    // Set by the scene.
    std::vector<Engine::Sprite> _backgrounds;

    void OnCreate() override;

private:
    // An empty sprite when there is nothing to choose from.
    Engine::Sprite GetRandomSprite() const;
};

} // namespace Quendal::Code::Scripts
