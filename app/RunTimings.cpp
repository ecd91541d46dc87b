#include "app/RunTimings.h"

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

void RunTimings::FramePresented(Clock::time_point frameStart, Clock::time_point frameEnd) {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    if (!_startupMilliseconds)
        _startupMilliseconds = Milliseconds(frameEnd - _started).count();
    _frameMilliseconds.push_back(Milliseconds(frameEnd - frameStart).count());
}

long RunTimings::PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string RunTimings::Json() const {
    std::vector<double> sorted = _frameMilliseconds;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&sorted](std::size_t percent) {
        return sorted.empty() ? 0.0 : sorted[(sorted.size() - 1) * percent / 100];
    };
    // The first frame builds the first scene; a stall after it is one a player sees.
    const double worstAfterFirst =
        _frameMilliseconds.size() < 2
            ? 0.0
            : *std::max_element(_frameMilliseconds.begin() + 1, _frameMilliseconds.end());
    char line[320];
    std::snprintf(line, sizeof line,
                  "{\"startup_ms\": %.3f, \"frame_ms_median\": %.4f, \"frame_ms_p99\": %.4f, "
                  "\"frame_ms_worst_after_first\": %.4f, \"frames\": %zu, \"peak_rss_kb\": %ld}",
                  _startupMilliseconds.value_or(0.0), sorted.empty() ? 0.0 : sorted[sorted.size() / 2],
                  at(99), worstAfterFirst, sorted.size(), PeakResidentKilobytes());
    return line;
}
