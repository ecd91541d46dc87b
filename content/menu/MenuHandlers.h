#pragma once

class MenuPageHandler;
class PlayersPageHandler;
class StorePageHandler;
class ThemesPageHandler;
class SettingsPageHandler;
class AchivementPageHandler;
class StatisticsPageHandler;

namespace Quendal::Content {

// The page handlers of the menu scene, for the page builders to bind their controls to.
struct MenuHandlers {
    MenuPageHandler& menu;
    PlayersPageHandler& players;
    StorePageHandler& store;
    ThemesPageHandler& themes;
    SettingsPageHandler& settings;
    AchivementPageHandler& achievements;
    StatisticsPageHandler& statistics;
};

} // namespace Quendal::Content
