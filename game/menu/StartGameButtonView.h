#pragma once

#include "engine/objects/Component.h"

#include <string>

namespace Quendal::Code::Infrastructure::Views {

// A button that leaves the menu for the game scene, by the scene's name.
class StartGameButtonView : public Engine::Component {
public:
    StartGameButtonView();

    void StartBingoGame();

    const std::string& BingoGameSceneName() const { return _bingoGameSceneName; }
    void SetBingoGameSceneName(std::string name) { _bingoGameSceneName = std::move(name); }

private:
    std::string _bingoGameSceneName = "QuendalScene";
};

} // namespace Quendal::Code::Infrastructure::Views
