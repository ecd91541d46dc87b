#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// What --measure reports: start-up to the first presented frame, frame times and peak memory.
class RunTimings {
public:
    using Clock = std::chrono::steady_clock;

    explicit RunTimings(Clock::time_point started) : _started(started) {}

    void FramePresented(Clock::time_point frameStart, Clock::time_point frameEnd);
    // One JSON line: startup_ms, frame_ms_median, frame_ms_p99, frame_ms_worst_after_first, frames,
    // peak_rss_kb.
    std::string Json() const;
    static long PeakResidentKilobytes();

private:
    Clock::time_point _started;
    std::optional<double> _startupMilliseconds;
    std::vector<double> _frameMilliseconds;
};
