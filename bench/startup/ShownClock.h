// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the start-up benchmark's programs do once their window is shown: tell
// the moment on the monotonic clock ("shown" and nanoseconds, to the standard
// error) and close the window as a player would.
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

inline void TellShownAndClose(QWidget* window) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "shown %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
    QTimer::singleShot(0, window, &QWidget::close);
}
