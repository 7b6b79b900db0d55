// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fill algorithm of TElements::Generate, written over the source of its
// random draws, so that a benchmark can run the very same steps over another
// generator. The program itself uses it only through TElements.
#include "model/ElementsU.h"

#include <array>
#include <bit>
#include <cstdint>

namespace elements_fill {

constexpr std::int32_t kMaxAttempts = 10000;

// The block coordinate of row or column k: the integer part of k / 3 - 0.1,
// plus 1, in floating point.
constexpr std::uint8_t BlockOf(std::uint8_t k) {
    return static_cast<std::uint8_t>(static_cast<int>(k / 3.0 - 0.1) + 1);
}

// BlockOf for 1..9, so that no floating point is done per cell.
inline constexpr std::array<std::uint8_t, 10> kBlockOf = [] {
    std::array<std::uint8_t, 10> t{};
    for (std::uint8_t k = 1; k <= 9; ++k)
        t[k] = BlockOf(k);
    return t;
}();

// The rows or columns k with BlockOf(k) = b are 3 b - 2 .. 3 b.
static_assert(BlockOf(1) == 1 && BlockOf(3) == 1 && BlockOf(4) == 2 && BlockOf(6) == 2 &&
              BlockOf(7) == 3 && BlockOf(9) == 3);

// A digit set in the fill's own working form: bit n - 1 for digit n, so that
// the set is its own index into the tables below.
using TDigits9 = unsigned;

inline constexpr TDigits9 ToDigits9(TDigitSet mask) {
    return (mask >> 1) & 0x1FFu; // bits 0 and 10..15 are no digits
}

// For each set of digits: how many there are, and for each of them, in
// ascending order of the digits, the set of all the other digits (the mask
// that removes that digit). This is the candidate list of RandomDigitFrom,
// ready made; rows are padded to 16 entries.
struct DigitLists {
    std::uint8_t count[512];
    std::uint16_t allBut[512][16];
};
inline constexpr DigitLists kDigitLists = [] {
    DigitLists t{};
    for (int set = 0; set < 512; ++set) {
        int n = 0;
        for (int b = 0; b < 9; ++b)
            if (set & (1 << b))
                t.allBut[set][n++] = static_cast<std::uint16_t>(0x1FF & ~(1 << b));
        t.count[set] = static_cast<std::uint8_t>(n);
    }
    return t;
}();

// The digit 1..9 that allBut leaves out.
inline std::uint8_t DigitLeftOut(TDigits9 allBut) {
    return static_cast<std::uint8_t>(std::countr_zero(~allBut & 0x1FFu) + 1);
}

// A digit drawn uniformly from a set that is not empty, by draw(k) -> 0..k-1
// (the position in the ascending list of the set's k digits), given as the
// mask that removes it.
template <class Draw> TDigits9 DrawDigit(TDigits9 set, Draw& draw) {
    return kDigitLists.allBut[set][draw(kDigitLists.count[set])];
}

// One fill attempt on an empty grid: row by row from the top, each row from
// the left; the digit of the i-th cell (cell index i) goes into allBut[i] as
// the mask that removes it. Returns the number of cells filled: 81, or the
// index of the dead-end cell. All working state is local (in registers, as
// far as they go), and the loops unroll into straight code.
template <class Draw>
[[gnu::always_inline]] inline int FillAttempt(TDigits9 (&allBut)[81], Draw& draw) {
    TDigits9 col[10];
    for (int x = 1; x <= 9; ++x)
        col[x] = 0x1FF;
    int cell = 0;
#pragma GCC unroll 3
    for (int band = 1; band <= 3; ++band) { // the rows y with BlockOf(y) = band
        TDigits9 box[4] = {0, 0x1FF, 0x1FF, 0x1FF};
#pragma GCC unroll 3
        for (int y = 3 * band - 2; y <= 3 * band; ++y) {
            TDigits9 row = 0x1FF;
#pragma GCC unroll 3
            for (int bx = 1; bx <= 3; ++bx) {
                // Candidates are col[x] & row & box[bx]; row & box[bx] is
                // carried as one value, the step that each cell waits for.
                TDigits9 rowAndBox = row & box[bx];
#pragma GCC unroll 3
                for (int x = 3 * bx - 2; x <= 3 * bx; ++x) { // the columns with BlockOf(x) = bx
                    const TDigits9 set = col[x] & rowAndBox;
                    if (set == 0)
                        return cell; // dead end: no digit left for this cell
                    const TDigits9 keep = DrawDigit(set, draw);
                    allBut[cell++] = keep;
                    rowAndBox &= keep;
                    row &= keep;
                    box[bx] &= keep;
                    col[x] &= keep;
                }
            }
        }
    }
    return cell;
}

// Writes the grid of an attempt into e: Reset, then the digits of its first
// `filled` cells, each taken out of its row's, column's and block's mask.
inline void StoreAttempt(TElements& e, const TDigits9 (&allBut)[81], int filled) {
    e.Reset();
    for (int i = 0; i < filled; ++i) {
        const int x = i % 9 + 1, y = i / 9 + 1;
        const std::uint8_t d = DigitLeftOut(allBut[i]);
        const auto keep = static_cast<TDigitSet>(~(1u << d));
        e.Cells[x][y] = d;
        e.RowFree[y] &= keep;
        e.ColFree[x] &= keep;
        e.BoxFree[kBlockOf[x]][kBlockOf[y]] &= keep;
    }
}

// TElements::Generate over draw. Every attempt starts from an empty grid;
// only the last one (the complete grid, or the 10000th failure) is written
// into e, which is all that anyone can see of the others.
template <class Draw>
[[gnu::always_inline]] inline std::int32_t Generate(TElements& e, Draw& draw) {
    TDigits9 allBut[81];
    std::int32_t failed = 0;
    for (;;) {
        const int filled = FillAttempt(allBut, draw);
        if (filled == 81) {
            StoreAttempt(e, allBut, filled);
            return failed;
        }
        if (++failed == kMaxAttempts) {
            StoreAttempt(e, allBut, filled); // the partial grid of the last attempt
            return 0;
        }
    }
}

} // namespace elements_fill
