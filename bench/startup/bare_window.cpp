// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's start: a bare Qt window with one label,
// made and shown the way the program shows its main window, with the same
// switch to close it once it is shown (ORLO_SUDOKU_EXIT_AFTER_SHOW=1).
// bench/startup/run.py starts it and the program in turns and compares the
// time to the shown window, the time to the closed one and the peak
// resident memory.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto* label = new QLabel(QStringLiteral("Судоку"), &window);
    label->move(10, 4);
    window.resize(450, 450);
    window.show();
    if (qEnvironmentVariableIntValue("ORLO_SUDOKU_EXIT_AFTER_SHOW") == 1) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "shown %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
        QTimer::singleShot(0, &window, &QWidget::close);
    }
    return QApplication::exec();
}
