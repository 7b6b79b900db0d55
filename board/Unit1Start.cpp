// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/Unit1Start.h"

#include "about/AboutU.h"
#include "board/Unit1.h"
#include "persist/RecordsListU.h"
#include "picker/SetValueU.h"
#include "settings/SettingsU.h"

void CreateWindows() {
    new TForm1;
    new TSetValueF(Form1);
    new TSettingsF(Form1);
    new TAboutF(Form1);
    new TRecordsListF(Form1);
}
