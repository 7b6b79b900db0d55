// SPDX-License-Identifier: GPL-3.0-or-later
// The game as the start-up benchmark runs it: the program's own start, with
// its icon, and the main window closed once it is shown (after its show
// handler has returned).
#include "bench/startup/ShownClock.h"
#include "board/Unit1.h"
#include "board/Unit1Start.h"
#include "platform/TApplication.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    return RunProgram([] { TellShownAndClose(Form1); });
}
