/*
 * Builds the coin store page, one tile per entry of Packs, and sends the taps to the store
 * handler. A single loop lays the tiles out from left to right, and each FREE button carries its
 * pack's coin count to InAppCoins. The tile's name, its amount text and that count come from the
 * same entry, so a changed pack stays consistent.
 */
#include "content/menu/StorePage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/menu/MenuHandlers.h"
#include "content/menu/PageFrame.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menu/StorePageHandler.h"

#include <iterator>
#include <string>

namespace Quendal::Content {

namespace {

using Place = WidgetKit::Place;

// A heap of coins that grows with the pack: one to four rows, widest at the bottom, each heap
// standing on the same floor and filling about the same space.
void CoinHeap(Engine::Object& tile, int rows) {
    const float height = 250;
    Engine::Object& heap = WidgetKit::Group(tile, "Heap", Place::At({0, 130}, {320, height}));
    // More rows mean smaller coins: 132 across for one row, 78 for four. At 78 the bottom row of
    // four is about 265 wide and fits the group's 320.
    const float coin = 150.0f - 18.0f * static_cast<float>(rows);
    for (int row = 0; row < rows; ++row) {
        const int count = rows - row;
        for (int i = 0; i < count; ++i) {
            // Centres the row and lets neighbours overlap by a fifth of a coin. Two coins of 114
            // sit at -45.6 and 45.6.
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * coin * 0.8f;
            // Half a coin is added to the floor, so the bottom row's lower edge is at -119
            // whatever the coin's size. Higher rows rise by 0.56 of a coin and overlap the row
            // below.
            const float y = -height / 2 + coin / 2 + 6 + static_cast<float>(row) * coin * 0.56f;
            WidgetKit::Picture(heap, "Coin", Place::At({x, y}, {coin, coin}), Pictures::Coin());
        }
    }
}

} // namespace

void StorePage::Build(Engine::Scene& scene, const MenuHandlers& handlers) {
    StorePageHandler& store = handlers.store;
    Engine::Object& page = scene.AddRoot("StorePage");
    store.MainObj = &page;
    const PageFrame::Parts frame = PageFrame::Build(page, "COIN STORE", {1720, 960}, false, store);
    frame.back.OnClick().Subscribe(&store, &StorePageHandler::BackBtnClick);

    // Both advance with the loop: the tiles stand at -600, -200, 200 and 600 with heaps of one to
    // four rows. A fifth pack would land at 1000, outside the panel's half width of 860.
    int rows = 1;
    float x = -600;
    for (const int coins : Packs) {
        const std::string amount = std::to_string(coins);
        Engine::Image& tile = WidgetKit::Panel(frame.panel, "Pack" + amount, Place::At({x, -40}, {360, 600}),
                                               Pictures::CardPanel());
        CoinHeap(tile.GetObject(), rows);
        // Compares the amount, not the position, so the amounts in Packs must differ for a single
        // ribbon.
        if (coins == Packs[std::size(Packs) - 1]) {
            Engine::Image& ribbon =
                WidgetKit::Panel(tile.GetObject(), "BestValue", Place::At({0, 22}, {250, 60}, WidgetKit::Top),
                                 Pictures::Panel({Palette::I, Palette::I, Palette::TextLight, 30, 4}));
            WidgetKit::Label(ribbon.GetObject(), "Label", Place::Fill(), "BEST VALUE",
                             WidgetKit::LightText(32));
        }
        WidgetKit::Label(tile.GetObject(), "Amount", Place::At({0, -60}, {320, 90}), amount,
                         WidgetKit::HeadingText(76));
        WidgetKit::Label(tile.GetObject(), "Unit", Place::At({0, -125}, {320, 50}), "COINS",
                         WidgetKit::BodyText(36));
        WidgetKit::ButtonStyle free = WidgetKit::PrimaryButton();
        free.label = WidgetKit::LightText(48);
        WidgetKit::Button(tile.GetObject(), "FreeButton", Place::At({0, 34}, {280, 110}, WidgetKit::Bottom),
                          "FREE", free)
            .OnClick()
            .Subscribe(&store, &StorePageHandler::InAppCoins, coins);
        ++rows;
        x += 400;
    }
    WidgetKit::TextStyle note = WidgetKit::BodyText(34);
    note.color = Palette::TextMuted;
    WidgetKit::Label(frame.panel, "Note", Place::At({0, 40}, {1400, 50}, WidgetKit::Bottom),
                     "Every pack is free: tap to add its coins to your balance.", note);
}

} // namespace Quendal::Content
