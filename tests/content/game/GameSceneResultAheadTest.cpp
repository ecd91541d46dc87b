#include "content/game/DrawnGameSceneFixture.h"
#include "engine/objects/Object.h"
#include "game/gameflow/GameManager.h"

#include <gtest/gtest.h>

namespace Quendal::Tests {
namespace {

using Code::Scripts::GameManager;

// The result page is made ready over the last balls with the texts it opens with, so the frame
// that opens it makes none: it had set them as it opened and made each in that frame.
TEST_F(DrawnGameSceneFixture, TheFrameThatOpensTheResultPageMakesNoText) {
    const Engine::Object* page = nullptr;
    for (const auto& root : world->CurrentScene()->Roots())
        if (root->Name() == "Pages")
            page = root->Find("ResultPage/Page");
    ASSERT_NE(page, nullptr);
    // Undrawn up to the last balls, when the page is first expected.
    while (GameManager::Instance->Moves > 3)
        world->Step(1.0 / 60.0);
    while (!page->ActiveInHierarchy()) {
        Draw();
        world->Step(1.0 / 60.0);
    }
    const std::uint64_t texts = display->GetRenderer().Texts().Rasterizations();
    const std::uint64_t pictures = display->GetRenderer().Sprites().Rasterizations();
    display->Draw(*world);
    EXPECT_EQ(display->GetRenderer().Texts().Rasterizations(), texts);
    EXPECT_EQ(display->GetRenderer().Sprites().Rasterizations(), pictures);
}

} // namespace
} // namespace Quendal::Tests
