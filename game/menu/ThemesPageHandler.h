#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <optional>
#include <vector>

// The background themes: bought with coins, one of them in use in the game scene.
class ThemesPageHandler : public Engine::Component {
public:
    static inline Engine::Ref<ThemesPageHandler> Instance;

    ThemesPageHandler();

    // Set by the scene; position n of every list belongs to theme n.
    Engine::ObjectRef Themeobj;
    std::vector<int> themesPrices;
    std::vector<Engine::Ref<Engine::Text>> themeStatus;
    std::vector<Engine::ObjectRef> coinsBar;
    std::vector<Engine::ObjectRef> selectedImage;
    Engine::Sprite lockImag;
    Engine::Sprite unlockImage;
    std::vector<Engine::Ref<Engine::Image>> buttonImage;
    // Optional: how the status reads on each button face (dark on the gold face, light on the green).
    struct StatusLook {
        Engine::Color color;
        int outlineWidth = 0;
        Engine::Color outlineColor;
    };
    std::optional<StatusLook> lockedLook;
    std::optional<StatusLook> unlockedLook;
    // Optional: theme n's button, hidden while the theme is in use, whose marker then shows the state;
    // an "IN USE" that looked like a button would ask to be tapped.
    std::vector<Engine::ObjectRef> selectButtons;

    int ThemeCount() const { return static_cast<int>(selectedImage.size()); }

    void Open();
    void Close();
    void BackBtnClick();
    void StoreBtnClick();
    void SelectTheme(int themeNo);
    void BuyThemes(int themeNo);
    void CheckThemeDetails();

    void OnCreate() override;

private:
    bool IsTheme(int themeNo) const { return themeNo >= 0 && themeNo < ThemeCount(); }
    static bool IsUnlocked(int themeNo);
    void SetStatus(int themeNo, const char* status) const;
    void ShowLook(int themeNo, bool unlocked) const;
};
