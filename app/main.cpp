// Program start: the five windows in their fixed order, then the event loop.
#include "about/AboutU.h"
#include "board/Unit1.h"
#include "persist/RecordsListUForm.h"
#include "picker/SetValueU.h"
#include "platform/TApplication.h"
#include "settings/SettingsU.h"

#include <QIcon>
#include <QTimer>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("orlo-sudoku"));
    TApplication::setDesktopFileName(QStringLiteral("orlo-sudoku"));
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/orlo-sudoku.png")));

    // Each constructor sets its window's global reference, then runs the
    // window's create handler.
    new TForm1;
    new TSetValueF(Form1);
    new TSettingsF(Form1);
    new TAboutF(Form1);
    new TRecordsListF(Form1);

    Form1->show(); // runs the main window's show handler once
    // For the start-up benchmark and the package check: once the window is
    // shown and its show handler has returned, close it as a player would.
    if (qEnvironmentVariableIntValue("ORLO_SUDOKU_EXIT_AFTER_SHOW") == 1)
        QTimer::singleShot(0, Form1, &QWidget::close);
    const int code = TApplication::exec();
    delete Form1; // the other windows are its children
    return code;
}
