// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ElementsU.h"

#include "model/ElementsUFill.h"

#include "platform/core/AppError.h"
#include "platform/core/Random.h"

#include <cstring>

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
    return elements_fill::BlockOf(k);
}

std::uint8_t TElements::RandomDigitFrom(TDigitSet mask) {
    using namespace elements_fill;
    const TDigits9 set = ToDigits9(mask);
    auto draw = [](std::uint32_t k) { return Random(k); };
    return set == 0 ? 0 : DigitLeftOut(DrawDigit(set, draw));
}

std::int32_t TElements::Generate() {
    TSharedDraw draw;
    return elements_fill::Generate(*this, draw);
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
