/*
 * Collects one record per presented frame and turns them into a single line of JSON.
 * FramePresented appends to `_frames` in order of presentation, so a position there is the frame's
 * number. Json leaves that list alone: it sorts a copy of the totals for the median and the
 * percentile, and a list of indices for the slowest frames.
 */
#include "app/RunTimings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sys/resource.h>

namespace {
using Milliseconds = std::chrono::duration<double, std::milli>;

// Keeps three decimals, so 1.23456 becomes 1.235.
double Rounded(double milliseconds) {
    return std::round(milliseconds * 1000) / 1000;
}
} // namespace

void RunTimings::FramePresented(Clock::time_point frameStart, Clock::time_point stepped,
                                Clock::time_point frameEnd, const Engine::RenderStats& stats) {
    // Set by the first call alone, so start-up runs from `_started` to the end of the first
    // presented frame.
    if (!_startupMilliseconds)
        _startupMilliseconds = Milliseconds(frameEnd - _started).count();
    _frames.push_back({Milliseconds(frameEnd - frameStart).count(),
                       Milliseconds(stepped - frameStart).count(), stats.spans, stats.picturesMade,
                       stats.textsMade});
}

// Linux gives ru_maxrss in kilobytes, so it is returned as it is. The struct starts zeroed, so a
// failed call reads as 0.
long RunTimings::PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string RunTimings::Json() const {
    std::vector<double> sorted(_frames.size());
    std::transform(_frames.begin(), _frames.end(), sorted.begin(),
                   [](const Frame& frame) { return frame.total; });
    std::sort(sorted.begin(), sorted.end());
    // The position is rounded down: for 200 frames and 99 percent, 199 * 99 / 100 gives index 197.
    // The empty test comes first because size() - 1 would wrap around.
    const auto at = [&sorted](std::size_t percent) {
        return sorted.empty() ? 0.0 : sorted[(sorted.size() - 1) * percent / 100];
    };
    // The first frame builds the first scene; a stall after it is one a player sees.
    std::vector<std::size_t> worst(_frames.size() > 1 ? _frames.size() - 1 : 0);
    // Filled with 1, 2, 3 and so on, so frame 0 is left out and the entries are still indices into
    // `_frames`.
    std::iota(worst.begin(), worst.end(), std::size_t{1});
    // Sorting stops after this many entries; the rest of `worst` is in no particular order.
    const std::size_t shown = std::min(worst.size(), WorstFramesShown);
    std::partial_sort(worst.begin(), worst.begin() + static_cast<std::ptrdiff_t>(shown), worst.end(),
                      [this](std::size_t a, std::size_t b) { return _frames[a].total > _frames[b].total; });
    nlohmann::json breakdown = nlohmann::json::array();
    for (std::size_t index = 0; index < shown; ++index) {
        const Frame& frame = _frames[worst[index]];
        const Engine::RenderStats::Spans& spans = frame.spans;
        // The renderer's spans are in seconds, the frame's own times in milliseconds, hence the
        // factors of 1000 below. "present" is what remains: a 20 ms frame with a 4 ms update and
        // spans adding up to 0.010 gives 6 ms.
        const double drawn = spans.refine + spans.record + spans.make + spans.resolve + spans.layers +
                             spans.replay + spans.ahead;
        breakdown.push_back({{"frame", worst[index]},
                             {"ms", Rounded(frame.total)},
                             {"update", Rounded(frame.update)},
                             {"refine", Rounded(spans.refine * 1000)},
                             {"record", Rounded(spans.record * 1000)},
                             {"make", Rounded(spans.make * 1000)},
                             {"resolve", Rounded(spans.resolve * 1000)},
                             {"layers", Rounded(spans.layers * 1000)},
                             {"replay", Rounded(spans.replay * 1000)},
                             {"ahead", Rounded(spans.ahead * 1000)},
                             {"present", Rounded(frame.total - frame.update - drawn * 1000)},
                             {"pictures", frame.pictures},
                             {"texts", frame.texts}});
    }
    // With an even number of frames the median is the upper of the two middle values: index 2 of
    // 4. Unlike the worst frames, the median and the percentile count the first frame too.
    const nlohmann::json line{{"startup_ms", _startupMilliseconds.value_or(0.0)},
                              {"frame_ms_median", sorted.empty() ? 0.0 : sorted[sorted.size() / 2]},
                              {"frame_ms_p99", at(99)},
                              {"frame_ms_worst_after_first", shown > 0 ? _frames[worst.front()].total : 0.0},
                              {"frames", _frames.size()},
                              {"peak_rss_kb", PeakResidentKilobytes()},
                              {"worst_frames", breakdown}};
    return line.dump();
}
