/*
 * Assembles a modal question from WidgetKit pieces under one root that fills the parent: the
 * dimmer goes in first, then the panel with its two labels and two buttons. No click is subscribed
 * here; the returned references let the caller connect both answers and switch the root on.
 */
#include "content/art/QuestionPanel.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Quendal::Content {

namespace {

constexpr float PanelHeight = 380;
constexpr Engine::Vec2 ButtonSize{260, 100};

} // namespace

QuestionPanel::Parts QuestionPanel::Build(Engine::Object& parent, std::string name, const Texts& texts,
                                          float width) {
    const Engine::Vec2 size{width, PanelHeight};
    Engine::Object& root = WidgetKit::Group(parent, std::move(name), WidgetKit::Place::Fill());
    WidgetKit::Dimmer(root, "Dimmer");
    Engine::Object& panel =
        WidgetKit::Panel(root, "Panel", WidgetKit::Place::At({}, size), Pictures::DialogPanel()).GetObject();
    WidgetKit::Label(panel, "Title", WidgetKit::Place::At({0, 110}, {size.x - 60, 90}), texts.title,
                     WidgetKit::TitleText(64));
    WidgetKit::TextStyle line = WidgetKit::BodyText(38);
    line.color = Palette::TextMuted;
    WidgetKit::Label(panel, "Line", WidgetKit::Place::At({0, 20}, {size.x - 60, 60}), texts.line, line);
    // Centred 150 either side of the middle and 260 wide, the buttons span -280 to 280 with a gap
    // of 40. These offsets ignore the width argument, so a panel narrower than 560 would let them
    // overhang.
    Engine::Button& keep = WidgetKit::Button(panel, texts.keepName,
                                             WidgetKit::Place::At({-150, -110}, ButtonSize), texts.keepLabel);
    Engine::Button& confirm =
        WidgetKit::Button(panel, texts.confirmName, WidgetKit::Place::At({150, -110}, ButtonSize),
                          texts.confirmLabel, WidgetKit::SecondaryButton());
    root.SetActive(false);
    return {root, keep, confirm};
}

} // namespace Quendal::Content
