#include "model/ElementsU.h"

#include "platform/core/AppError.h"
#include "platform/core/Random.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr std::int32_t kMaxAttempts = 10000;

// The block coordinate of row or column k, as the integer part of k / 3 - 0.1
// plus 1, in floating point.
constexpr std::uint8_t BlockOfValue(std::uint8_t k) {
    return static_cast<std::uint8_t>(static_cast<int>(k / 3.0 - 0.1) + 1);
}

// BlockOf for 1..9, so that the fill loop does no floating point per cell.
constexpr std::array<std::uint8_t, 10> kBlockOf = [] {
    std::array<std::uint8_t, 10> t{};
    for (std::uint8_t k = 1; k <= 9; ++k)
        t[k] = BlockOfValue(k);
    return t;
}();

// For each set of digits 1..9 (bit n - 1 for digit n), its digits in ascending
// order: the candidate list of RandomDigitFrom, ready made.
struct DigitLists {
    std::uint8_t digit[512][9];
};
constexpr DigitLists kDigitLists = [] {
    DigitLists t{};
    for (int set = 0; set < 512; ++set) {
        int n = 0;
        for (int d = 1; d <= 9; ++d)
            if (set & (1 << (d - 1)))
                t.digit[set][n++] = static_cast<std::uint8_t>(d);
    }
    return t;
}();

} // namespace

TElements::TElements() {
    Randomize();
    Reset();
}

void TElements::Reset() {
    std::memset(Cells, 0, sizeof Cells);
    for (int i = 1; i <= 9; ++i) {
        RowFree[i] = kFullDigitSet;
        ColFree[i] = kFullDigitSet;
    }
    for (int bx = 1; bx <= 3; ++bx)
        for (int by = 1; by <= 3; ++by)
            BoxFree[bx][by] = kFullDigitSet;
}

std::uint8_t TElements::BlockOf(std::uint8_t k) {
    return BlockOfValue(k);
}

std::uint8_t TElements::RandomDigitFrom(TDigitSet mask) {
    const unsigned set = (mask >> 1) & 0x1FFu; // digits 1..9 only
    const int k = std::popcount(set);
    if (k == 0)
        return 0;
    return kDigitLists.digit[set][Random(static_cast<std::uint32_t>(k))];
}

std::int32_t TElements::Generate() {
    std::int32_t failed = 0;
    for (;;) {
        Reset();
        bool complete = true;
        for (int y = 1; y <= 9 && complete; ++y) {
            const std::uint8_t by = kBlockOf[y];
            for (int x = 1; x <= 9; ++x) {
                const std::uint8_t bx = kBlockOf[x];
                const TDigitSet candidates = ColFree[x] & RowFree[y] & BoxFree[bx][by];
                const std::uint8_t d = RandomDigitFrom(candidates);
                if (d == 0) {
                    complete = false; // dead end: the rest of the grid stays 0
                    break;
                }
                Cells[x][y] = d;
                const auto keep = static_cast<TDigitSet>(~(1u << d));
                RowFree[y] &= keep;
                ColFree[x] &= keep;
                BoxFree[bx][by] &= keep;
            }
        }
        if (complete)
            return failed;
        if (++failed == kMaxAttempts)
            return 0; // the partial grid of the last attempt stays in Cells
    }
}

void TElements::ChooseShown(int count) {
    TCellSet pool;
    pool.set();
    std::memset(Shown, 0, sizeof Shown);
    if (count < 0 || count > 80)
        throw ERangeError("Значение должно быть от 0 до 80");
    HiddenCount = static_cast<std::uint8_t>(count);
    for (int i = 0; i < 81 - count; ++i) {
        const std::uint8_t c = RandomCellFrom(pool);
        Shown[c] = true;
        pool.reset(c);
    }
}

std::uint8_t RandomCellFrom(const TCellSet& set) {
    const auto k = static_cast<std::uint32_t>(set.count());
    if (k == 0)
        return 0;
    std::uint32_t position = Random(k);
    for (std::uint8_t i = 0; i < 81; ++i)
        if (set.test(i) && position-- == 0)
            return i;
    return 0; // not reached: position < k
}
