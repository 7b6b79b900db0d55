// Program start: the five windows in their fixed order, then the event loop.
#include "board/Unit1.h"
#include "board/Unit1Start.h"
#include "platform/TApplication.h"

#include <QIcon>
#include <QTimer>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("orlo-sudoku"));
    TApplication::setDesktopFileName(QStringLiteral("orlo-sudoku"));
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/orlo-sudoku.png")));

    CreateWindows();

    Form1->show(); // runs the main window's show handler once
    // For the start-up benchmark and the package check: once the window is
    // shown and its show handler has returned, close it as a player would.
    if (qEnvironmentVariableIntValue("ORLO_SUDOKU_EXIT_AFTER_SHOW") == 1)
        QTimer::singleShot(0, Form1, &QWidget::close);
    const int code = TApplication::exec();
    delete Form1; // the other windows are its children
    return code;
}
