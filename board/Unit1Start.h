// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program start: the five windows, made once in their fixed order.

// Makes Form1, SetValueF, SettingsF, AboutF and RecordsListF, in this order;
// each sets its global reference and runs its create handler as it is made.
// The other four are children of the main window and go with it.
void CreateWindows();
