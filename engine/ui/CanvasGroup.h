#pragma once

#include "engine/objects/Component.h"
#include "engine/render/DrawRecorder.h"

#include <algorithm>

namespace Engine {

// An alpha that multiplies everything drawn by its object and its descendants.
class CanvasGroup : public Component {
public:
    CanvasGroup() { AddRole(ComponentRole::CanvasGroup); }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) {
        alpha = std::clamp(alpha, 0.0f, 1.0f);
        if (alpha != _alpha) {
            _alpha = alpha;
            MarkForRedraw();
        }
    }

    void Record(DrawRecorder& recorder) const override { recorder.MultiplyAlpha(_alpha); }

private:
    float _alpha = 1;
};
template <> inline constexpr ComponentRole RoleOf<CanvasGroup> = ComponentRole::CanvasGroup;

} // namespace Engine
