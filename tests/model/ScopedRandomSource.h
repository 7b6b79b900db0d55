// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replaces the shared generator's draws for the life of one test.
#include "platform/core/Random.h"

class ScopedRandomSource {
public:
    explicit ScopedRandomSource(TRandomSource source) { SetRandomSource(source); }
    ~ScopedRandomSource() { SetRandomSource(nullptr); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
};
