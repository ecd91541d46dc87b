#pragma once

#include "engine/platform/PreferenceStore.h"

#include <string_view>
#include <vector>

namespace Engine {

// Writes gathered to be committed together: a purchase takes the price and grants what it bought,
// or does neither.
class PreferenceChanges {
public:
    PreferenceChanges& SetInt(std::string_view key, int value);
    PreferenceChanges& SetString(std::string_view key, std::string_view value);

    // In the order they were made; a later write of a key wins over an earlier one.
    const std::vector<PreferenceStore::Entry>& Writes() const { return _writes; }
    bool Empty() const { return _writes.empty(); }

private:
    std::vector<PreferenceStore::Entry> _writes;
};

} // namespace Engine
