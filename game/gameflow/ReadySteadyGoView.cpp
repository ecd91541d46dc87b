/*
 * Turns the scene's OnGo call into a Go event, and shows or hides the count-in by switching its
 * whole object on or off. Without subscribers OnGo does nothing.
 */
#include "game/gameflow/ReadySteadyGoView.h"

#include "engine/objects/Object.h"

namespace Quendal::Code::Scripts {

using Infrastructure::Events::Args::EventArgs;

ReadySteadyGoView::ReadySteadyGoView() {
    Expose("OnGo", &ReadySteadyGoView::OnGo);
    Expose("Show", &ReadySteadyGoView::Show);
    Expose("Hide", &ReadySteadyGoView::Hide);
}

void ReadySteadyGoView::OnGo() {
    if (_go.HasSubscribers())
        _go.Raise(this, EventArgs::Empty);
}

void ReadySteadyGoView::Show() {
    GetObject().SetActive(true);
}

void ReadySteadyGoView::Hide() {
    GetObject().SetActive(false);
}

} // namespace Quendal::Code::Scripts
