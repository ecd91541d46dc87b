#pragma once

#include "content/art/WidgetKit.h"

#include <string>

class StorePageHandler;

namespace Engine {
class Button;
class Object;
class Text;
} // namespace Engine

namespace Quendal::Content {

// What every page but the main one shares: a dimmed canvas, a centred panel with the page's
// heading, BACK at its top left and, where the page has one, STORE at its top right, next to the
// coin balance.
class PageFrame {
public:
    static constexpr float TopBarInset = 28;
    static constexpr float TopBarHeight = 104;

    struct Parts {
        Engine::Object& panel;
        Engine::Button& back;
        Engine::Button* store;
    };
    static Parts Build(Engine::Object& page, const std::string& heading, Engine::Vec2 panelSize,
                       bool withStore, StorePageHandler& coinsOwner);

    // A gold pill with a coin and the balance; its text joins the store page's coin texts.
    static Engine::Text& CoinBadge(Engine::Object& parent, const WidgetKit::Place& place,
                                   StorePageHandler& coinsOwner);
    // A coin picture followed by an amount, the pair centred on the place; returns the amount's
    // text, whose parent is the pair.
    static Engine::Text& CoinAmount(Engine::Object& parent, std::string name, const WidgetKit::Place& place,
                                    int amount, const WidgetKit::TextStyle& style);
};

} // namespace Quendal::Content
