// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The heap allocations made so far by the benchmark program (operator new is
// replaced in bench_model.cpp to count them).
long long AllocationsSoFar();
