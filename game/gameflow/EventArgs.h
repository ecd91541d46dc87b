#pragma once

namespace Quendal::Code::Infrastructure::Events::Args {

// The empty event record every game event record derives from.
struct EventArgs {
    static const EventArgs Empty;
};

inline const EventArgs EventArgs::Empty{};

} // namespace Quendal::Code::Infrastructure::Events::Args
