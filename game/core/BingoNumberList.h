#pragma once

#include "game/core/BingoNumbersRanges.h"

#include <array>
#include <cstddef>

namespace Quendal::Code::Infrastructure::Generators {

// The not-yet-drawn numbers of one letter, ascending. Fixed capacity so that dealing a card never
// touches the heap; the hot operations are inline because a card makes 25 draws.
class BingoNumberList {
public:
    static constexpr int Capacity = Models::BingoNumbersRanges::ToB - Models::BingoNumbersRanges::FromB + 1;

    int Count() const { return _count; }
    bool IsEmpty() const { return _count == 0; }
    int operator[](int index) const { return _numbers[static_cast<std::size_t>(index)]; }
    const int* begin() const { return _numbers.data(); }
    const int* end() const { return _numbers.data() + _count; }

    constexpr void Add(int number) {
        if (_count == Capacity) {
            ThrowFull();
        }
        _numbers[static_cast<std::size_t>(_count++)] = number;
    }

    // Later elements move down by one place, so the order is kept.
    void RemoveAt(int index) {
        if (index < 0 || index >= _count) {
            ThrowOutOfRange(index);
        }
        // Every slot from the index on takes its successor's number. Done over all slots with a mask,
        // the loop has no data-dependent branch to mispredict and the compiler vectorises it.
        for (int slot = 0; slot < ShiftedSlots; ++slot) {
            const int kept = _numbers[static_cast<std::size_t>(slot)];
            const int next = _numbers[static_cast<std::size_t>(slot) + 1];
            const int takeNext = -static_cast<int>(slot >= index);
            _numbers[static_cast<std::size_t>(slot)] = kept ^ ((kept ^ next) & takeNext);
        }
        --_count;
    }

private:
    [[noreturn]] static void ThrowFull();
    [[noreturn]] static void ThrowOutOfRange(int index);

    // The capacity rounded up to whole vectors of four, plus one spare slot to read past the last.
    static constexpr int ShiftedSlots = (Capacity + 3) / 4 * 4;
    std::array<int, ShiftedSlots + 1> _numbers{};
    int _count = 0;
};

} // namespace Quendal::Code::Infrastructure::Generators
