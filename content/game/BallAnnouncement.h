#pragma once

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The big ball that pops in over the cards at each call and flies to the tube's head (`tube` is
// the object BuildBallTube made). Returns the announcement's object.
Engine::Object& BuildBallAnnouncement(Engine::Object& parent, Engine::Object& tube);

} // namespace Quendal::Content
