// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of play: the state of one game and what a move makes of it. A
// front end asks the game for a verdict, then shows it; it never decides a
// rule itself.
#include "model/ElementsU.h"

#include <array>
#include <cstdint>

// The cells hidden at a game start for a difficulty 1..10: 18, 22, ..., 54.
std::uint8_t HiddenCountOf(std::uint8_t difficulty);

// Column 1..9 and row 1..9 of a cell index 0..80 (no range check).
constexpr int ColumnOf(int index) {
    return index % 9 + 1;
}
constexpr int RowOf(int index) {
    return index / 9 + 1;
}

// The other cells of the index's row, column and 3x3 block (20 cells).
TCellSet PeersOf(int index);

struct TCellState {
    std::uint8_t Digit = 0; // the solution digit 1..9
    TDigitSet Notes = 0;    // pencil marks, bit n for digit n
    bool Opened = false;    // shows its digit: given at the start or solved
};

// What an answer on a cell comes to.
enum class TVerdict : std::uint8_t {
    Ignored,       // the cell is opened already (or no cell): nothing changes
    KeepNotes,     // no digit: the notes given become the cell's notes
    Opened,        // the right digit: the cell opens, the game goes on
    Won,           // the right digit on the last hidden cell
    TrainingError, // a wrong digit in training: one more error, the cell stays hidden
    Lost,          // a wrong digit in a normal game: nothing changes; a new game is offered
};

// What the board marks around the cell the player points at.
struct THighlights {
    TCellSet Lines;         // the cell with its row, column and block
    TCellSet SameDigit;     // the opened cells that show the cell's digit
    std::uint8_t Digit = 0; // that digit, whose notes are marked too; 0 for a hidden cell
};

class TGame {
public:
    std::array<TCellState, 81> Cells{}; // by index, row by row
    std::uint32_t ErrorCount = 0;       // wrong digits while training
    std::uint32_t Seconds = 0;          // whole seconds of play
    bool Training = false;
    // An opened digit leaves the notes of the hidden cells in its row, column
    // and block (an option of the player's, off by default).
    bool AutoNotes = false;

    // A new game over the model's grid (Cells[X][Y]) with its Shown cells opened.
    void Start(const TElements& elements, bool training);
    // A stored game: digits and opened flags by index; notes and errors cleared.
    void Restore(const std::uint8_t (&digits)[81], const bool (&opened)[81], bool training,
                 std::uint32_t seconds);

    // The verdict on an answer without making it: digit 0 is "no digit".
    TVerdict Judge(int index, std::uint8_t digit) const;
    // Makes the answer of the picker: digit 1..9, or 0 with the notes it left.
    TVerdict Answer(int index, std::uint8_t digit, TDigitSet notes);
    // Makes an answer of a digit 1..9 alone (the cell's notes stay).
    TVerdict Enter(int index, std::uint8_t digit) { return Answer(index, digit, NotesOf(index)); }

    // Note edits on a hidden cell; false when nothing changed.
    bool ToggleNote(int index, std::uint8_t digit);
    bool ClearNotes(int index);

    // Marks around a cell; none outside the board.
    THighlights HighlightsAround(int index) const;

    bool CheckWin() const { return OpenedCount() == 81; }
    int OpenedCount() const;
    void Tick() { ++Seconds; }

private:
    TDigitSet NotesOf(int index) const;
    bool SetNotes(int index, TDigitSet notes);
    void Open(int index);
};
