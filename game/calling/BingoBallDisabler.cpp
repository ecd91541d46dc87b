/*
 * Exposes one method by name, through which an animation can switch off the object that holds this
 * component.
 */
#include "game/calling/BingoBallDisabler.h"

#include "engine/objects/Object.h"

namespace Quendal::Code::Infrastructure::Views {

BingoBallDisabler::BingoBallDisabler() {
    Expose("DisableBingoBall", &BingoBallDisabler::DisableBingoBall);
}

void BingoBallDisabler::DisableBingoBall() {
    GetObject().SetActive(false);
}

} // namespace Quendal::Code::Infrastructure::Views
