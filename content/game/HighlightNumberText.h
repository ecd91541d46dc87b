#pragma once

#include "engine/objects/Component.h"

namespace Quendal::Content {

// Lets a cell's highlight text show the cell's own number, so the called number itself blinks.
// The card writes the number during its creation step; this copies it before the first frame.
class HighlightNumberText : public Engine::Component {
public:
    void OnFirstFrame() override;
};

} // namespace Quendal::Content
