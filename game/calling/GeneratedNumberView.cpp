/*
 * Draws a board cell through the text and button found on its object. OnCreate looks them up, so
 * it has to run before the other methods use them.
 */
#include "game/calling/GeneratedNumberView.h"

#include "engine/objects/Object.h"
#include "game/gameflow/Required.h"

#include <string>

namespace Quendal::Code::Infrastructure::Views {

using Core::Required;

void GeneratedNumberView::OnCreate() {
    _text = GetObject().GetComponentInChildren<Engine::Text>();
    _button = GetObject().GetComponent<Engine::Button>();
}

void GeneratedNumberView::SetNumber(int number) {
    Required(_text.Get(), "The board cell's text").SetText(std::to_string(number));
}

void GeneratedNumberView::MarkAsGenerated() {
    auto& button = Required(_button.Get(), "The board cell's button");
    Engine::ColorBlock colors = button.Colors();
    // The disabled colour matters as well: the board turns off the button's interaction, and the
    // cell must still look called in that state.
    colors.normalColor = calledColor;
    colors.highlightedColor = calledColor;
    colors.disabledColor = calledColor;
    button.SetColors(colors);
    Required(_text.Get(), "The board cell's text").SetColor(Engine::Color::White());
    // Kept as a flag so that the board can answer whether a number was called without reading
    // colours.
    _generated = true;
}

void GeneratedNumberView::Disable() {
    Required(_button.Get(), "The board cell's button").SetInteractable(false);
}

} // namespace Quendal::Code::Infrastructure::Views
