/*
 * Looks one level up for the cell's text and copies its string and font size onto this object's
 * own text.
 */
#include "content/game/HighlightNumberText.h"

#include "engine/objects/Object.h"
#include "engine/ui/Text.h"

namespace Quendal::Content {

void HighlightNumberText::OnFirstFrame() {
    Engine::Object* cell = GetObject().Parent();
    auto* number = cell ? cell->GetComponent<Engine::Text>() : nullptr;
    auto* highlight = GetObject().GetComponent<Engine::Text>();
    // Without a parent or either text, the highlight stays as it was.
    if (!number || !highlight)
        return;
    highlight->SetText(number->GetText());
    highlight->SetFontSize(number->FontSize());
}

} // namespace Quendal::Content
