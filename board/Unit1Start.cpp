// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/Unit1Start.h"

#include "about/AboutU.h"
#include "board/Unit1.h"
#include "persist/RecordsListU.h"
#include "picker/SetValueU.h"
#include "platform/TApplication.h"
#include "settings/SettingsU.h"

#include <QIcon>

void CreateWindows() {
    new TForm1;
    new TSetValueF(Form1);
    new TSettingsF(Form1);
    new TAboutF(Form1);
    new TRecordsListF(Form1);
}

int RunProgram(const std::function<void()>& shown) {
    TApplication::setApplicationName(QStringLiteral("orlo-sudoku"));
    TApplication::setDesktopFileName(QStringLiteral("org.example.OrloSudoku"));
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/orlo-sudoku.png")));

    CreateWindows();
    Form1->show(); // runs the main window's show handler once
    if (shown)
        shown();
    const int code = TApplication::exec();
    delete Form1; // the other windows are its children
    return code;
}
