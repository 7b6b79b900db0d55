// SPDX-License-Identifier: GPL-3.0-or-later
// Thin glue between the main window and the codecs of the settings file.
#include "board/Unit1.h"
#include "persist/core/IniFile.h"
#include "persist/core/SavedGame.h"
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
    for (const TCellState& cell : Game.Cells) {
        game.Digits += static_cast<char>('0' + cell.Digit);
        game.Flags += cell.Opened ? '1' : '0';
    }
    game.Training = TreningChb->isChecked();
    game.Difficulty = Difficulty;
    game.Seconds = Game.Seconds;
    ObtainIniFile().Edit([&](TIniText& text) { WriteSavedGame(text, game); });
}

void TForm1::LoadGame() {
    // The stored game is checked whole before anything changes.
    const std::optional<TSavedGame> game = ReadSavedGame(ObtainIniFile().Text());
    if (!game)
        return;
    TreningChb->setChecked(game->Training);
    Difficulty = game->Difficulty;
    DifficultTB->setValue(game->Difficulty);
    std::uint8_t digits[81];
    bool opened[81];
    for (int i = 0; i <= 80; ++i) {
        std::int32_t x = 0, y = 0;
        IndexToXY(static_cast<std::uint8_t>(i), x, y);
        digits[i] = static_cast<std::uint8_t>(game->Digits[i] - '0');
        opened[i] = game->Flags[i] == '1';
        Elements->Cells[x][y] = digits[i];
    }
    Game.Restore(digits, opened, game->Training, game->Seconds);
    ShowGame();
    PanelResize();
}
