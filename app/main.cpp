// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: the five windows in their fixed order, then the event loop.
#include "board/Unit1.h"
#include "board/Unit1Start.h"
#include "platform/TApplication.h"

#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("orlo-sudoku"));
    TApplication::setDesktopFileName(QStringLiteral("org.example.OrloSudoku"));
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/orlo-sudoku.png")));

    CreateWindows();

    Form1->show(); // runs the main window's show handler once
    // For the start-up benchmark and the package check: once the window is
    // shown and its show handler has returned, tell the moment on the
    // monotonic clock and close the window as a player would.
    if (qEnvironmentVariableIntValue("ORLO_SUDOKU_EXIT_AFTER_SHOW") == 1) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "shown %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
        QTimer::singleShot(0, Form1, &QWidget::close);
    }
    const int code = TApplication::exec();
    delete Form1; // the other windows are its children
    return code;
}
