/*
 * Declares the achievements page: the widgets the scene fills in, the two goal levels and the
 * private table type that joins them. The widgets are separate named fields, and Achievements
 * gathers them into rows, so a new row needs its fields, a table entry and a star slot.
 */
#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <string_view>
#include <vector>

// The lifetime line counters against their goals, with the reward buttons they unlock.
class AchivementPageHandler : public Engine::Component {
public:
    // Set in OnCreate, so it is empty until the page's object has been created.
    static inline Engine::Ref<AchivementPageHandler> Instance;

    static constexpr int Goal = 10;
    // Only rows and columns have this second level; diagonals stop at Goal.
    static constexpr int MaxGoal = 20;

    AchivementPageHandler();

    // Set by the scene.
    Engine::ObjectRef MainObj;
    Engine::Ref<Engine::Slider> rowSlider;
    Engine::Ref<Engine::Slider> verticalSlider;
    Engine::Ref<Engine::Slider> diagonalSlider;
    Engine::Ref<Engine::Slider> maxRowSlider;
    Engine::Ref<Engine::Slider> maxverticalSlider;
    Engine::Ref<Engine::Text> rowSliderText;
    Engine::Ref<Engine::Text> verticalSliderText;
    Engine::Ref<Engine::Text> diagonalSliderText;
    Engine::Ref<Engine::Text> maxRowSliderText;
    Engine::Ref<Engine::Text> maxVerticalSliderText;
    Engine::Ref<Engine::Button> rowSliderButton;
    Engine::Ref<Engine::Button> rowSliderWatchVideoButton;
    Engine::Ref<Engine::Button> verticalSliderButton;
    Engine::Ref<Engine::Button> verticalSliderWatchVideoButton;
    Engine::Ref<Engine::Button> diagonalSliderButton;
    Engine::Ref<Engine::Button> diagonalSliderWatchVideoButton;
    Engine::Ref<Engine::Button> maxRowSliderButton;
    Engine::Ref<Engine::Button> maxRowSliderWatchVideoButton;
    Engine::Ref<Engine::Button> maxVerticalSliderButton;
    Engine::Ref<Engine::Button> maxVerticalSliderWatchVideoButton;
    // Each row's gold star, in the rows' order, over a grey one: shown once its goal is reached.
    std::array<Engine::ObjectRef, 5> earnedStars;

    void Open();
    void Close();
    void BackBtnClick();
    void StoreBtnClick();
    void GetCoins(int coins);
    void WatchVideoToGetCoins();

    void OnCreate() override;

private:
    // One row of the page. The members are references into the handler, so a row must not outlive
    // it, and rows cannot be assigned to one another.
    struct Achievement {
        std::string_view counterKey;
        const Engine::Ref<Engine::Slider>& bar;
        const Engine::Ref<Engine::Text>& text;
        // Reached when the counter is equal or above: 10 is enough for Goal.
        int goal;
        const Engine::Ref<Engine::Button>& coinsButton;
        const Engine::Ref<Engine::Button>& videoButton;
    };
    std::vector<Achievement> Achievements() const;
};
