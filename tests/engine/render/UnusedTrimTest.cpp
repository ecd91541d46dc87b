#include "engine/render/UnusedTrim.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace Engine::Testing {
namespace {

struct Entry {
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
    std::uint64_t heldUntil = 0;
};

std::string Keys(const std::map<char, Entry>& entries) {
    std::string keys;
    for (const auto& [key, entry] : entries)
        keys += key;
    return keys;
}

// After frame 9 (frame 10 about to start): what the last frame used and what is held stay, and of
// the rest the longest unused go first until the unused fit the budget.
TEST(UnusedTrimTest, TheLongestUnusedGoFirstUntilTheRestFits) {
    const struct {
        std::size_t budget;
        const char* kept;
    } cases[] = {
        {1000, "abcdeh"},               // everything fits
        {600, "bcdeh"},                 // a (used in frame 2) was the longest unused
        {350, "cdeh"},    {300, "deh"}, // exactly the budget is kept
        {0, "eh"},                      // nothing unused kept but what is held
    };
    for (const auto& c : cases) {
        std::map<char, Entry> entries{
            {'a', {100, 2}},     {'b', {200, 3}},
            {'c', {50, 5}},      {'d', {300, 8}}, // used in the frame before last
            {'e', {500, 9}},                      // used in the last frame
            {'h', {400, 1, 12}},                  // held for a page shown later
        };
        TrimUnused(entries, 10, c.budget, [](const Entry& entry) { return entry.bytes; });
        EXPECT_EQ(Keys(entries), c.kept) << c.budget;
    }
}

} // namespace
} // namespace Engine::Testing
