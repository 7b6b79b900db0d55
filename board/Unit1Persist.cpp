// SPDX-License-Identifier: GPL-3.0-or-later
// Thin glue between the main window and the codecs of the settings file.
#include "board/Unit1.h"
#include "persist/IniFile.h"
#include "persist/SavedGame.h"
#include "settings/SettingsU.h"

#include <QCheckBox>
#include <QSlider>

void TForm1::LoadSettings() {
    SettingsF->LoadSettings(ObtainIniFile());
}

void TForm1::SaveSettings() {
    SettingsF->SaveSettings(ObtainIniFile());
}

void TForm1::SaveGame() {
    TSavedGame game;
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x)
            game.Digits += static_cast<char>('0' + Elements->Cells[x][y]);
    for (int i = 0; i <= 80; ++i)
        game.Flags += Cell(i)->Opened ? '1' : '0';
    game.Training = TreningChb->isChecked();
    game.Difficulty = Difficulty;
    game.Seconds = Seconds;
    WriteSavedGame(ObtainIniFile(), game);
}

void TForm1::LoadGame() {
    // The stored game is checked whole before anything changes.
    const std::optional<TSavedGame> game = ReadSavedGame(ObtainIniFile());
    if (!game)
        return;
    Training = game->Training;
    TreningChb->setChecked(game->Training);
    Difficulty = game->Difficulty;
    DifficultTB->setValue(game->Difficulty);
    Seconds = game->Seconds;
    for (int i = 0; i <= 80; ++i) {
        std::int32_t x = 0, y = 0;
        IndexToXY(static_cast<std::uint8_t>(i), x, y);
        const auto digit = static_cast<std::uint8_t>(game->Digits[i] - '0');
        Elements->Cells[x][y] = digit;
        TMyButton* cell = Cell(i);
        ResetCell(cell);
        cell->Digit = digit;
        if (game->Flags[i] == '1')
            OpenCell(cell);
    }
    PanelResize();
}
