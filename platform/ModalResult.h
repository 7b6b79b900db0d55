// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a modal window ended. Callers test only for mrOk.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };
