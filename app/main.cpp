// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: the five windows in their fixed order, then the event loop.
#include "board/Unit1Start.h"
#include "platform/TApplication.h"

int main(int argc, char** argv) {
    std::vector<char*> args = TApplication::SessionArguments(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    TApplication app(count, args.data());
    return RunProgram();
}
