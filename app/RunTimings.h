#pragma once

#include "engine/render/RenderStats.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What --measure reports: start-up to the first presented frame, frame times and peak memory, and
// where the slowest frames' time went.
class RunTimings {
public:
    using Clock = std::chrono::steady_clock;
    // How many of the slowest frames after the first the line breaks down.
    static constexpr std::size_t WorstFramesShown = 8;

    explicit RunTimings(Clock::time_point started) : _started(started) {}

    // `stepped`: when the world's step ended and drawing began; `stats`: the renderer's passes and
    // what the frame made.
    void FramePresented(Clock::time_point frameStart, Clock::time_point stepped, Clock::time_point frameEnd,
                        const Engine::RenderStats& stats);
    // One JSON line: startup_ms, frame_ms_median, frame_ms_p99, frame_ms_worst_after_first, frames,
    // peak_rss_kb, and worst_frames: the slowest frames after the first, slowest first, each with
    // its number (0 is the first) and its milliseconds in all and by part (update, refine, record, make,
    // resolve, layers, replay, ahead, and present: the rest), and the pictures and texts it made.
    std::string Json() const;
    static long PeakResidentKilobytes();

private:
    struct Frame {
        double total = 0;
        double update = 0;
        Engine::RenderStats::Spans spans;
        std::uint64_t pictures = 0;
        std::uint64_t texts = 0;
    };

    Clock::time_point _started;
    std::optional<double> _startupMilliseconds;
    std::vector<Frame> _frames;
};
