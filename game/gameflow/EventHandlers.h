#pragma once

#include "engine/events/Event.h"
#include "game/gameflow/AllCardsFinishToPlayEventArgs.h"
#include "game/gameflow/BingoBallGeneratedEventArgs.h"
#include "game/gameflow/CardNumberMarkedEventArgs.h"
#include "game/gameflow/CardNumberUnmarkedEventArgs.h"
#include "game/gameflow/CountOfCardsToPlaySelectedEventArgs.h"
#include "game/gameflow/EventArgs.h"

namespace Quendal::Code::Infrastructure::Events::Handlers {

// The publisher of an event, whatever it is.
using Sender = const void*;

// Each event is an ordered list of callbacks taking the sender and the record.
using EventHandler = Engine::Event<Sender, const Args::EventArgs&>;
using BingoBallGeneratedEventHandler = Engine::Event<Sender, const Args::BingoBallGeneratedEventArgs&>;
using CardNumberMarkedEventHandler = Engine::Event<Sender, const Args::CardNumberMarkedEventArgs&>;
using CardNumberUnmarkedEventHandler = Engine::Event<Sender, const Args::CardNumberUnmarkedEventArgs&>;
using AllCardsFinishToPlayEventHandler = Engine::Event<Sender, const Args::AllCardsFinishToPlayEventArgs&>;
using CountOfCardsToPlaySelectedEventHandler =
    Engine::Event<Sender, const Args::CountOfCardsToPlaySelectedEventArgs&>;

} // namespace Quendal::Code::Infrastructure::Events::Handlers
