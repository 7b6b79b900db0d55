// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Game.h"

namespace {

bool IsCell(int index) {
    return index >= 0 && index <= 80;
}

bool IsDigit(std::uint8_t digit) {
    return digit >= 1 && digit <= 9;
}

} // namespace

std::uint8_t HiddenCountOf(std::uint8_t difficulty) {
    return static_cast<std::uint8_t>(4 * (difficulty - 1) + 18);
}

TCellSet PeersOf(int index) {
    TCellSet peers;
    const int column = ColumnOf(index) - 1;
    const int row = RowOf(index) - 1;
    const int blockLeft = column - column % 3;
    const int blockTop = row - row % 3;
    for (int k = 0; k < 9; ++k) {
        peers.set(static_cast<std::size_t>(9 * row + k));
        peers.set(static_cast<std::size_t>(9 * k + column));
        peers.set(static_cast<std::size_t>(9 * (blockTop + k / 3) + blockLeft + k % 3));
    }
    peers.reset(static_cast<std::size_t>(index));
    return peers;
}

void TGame::Start(const TElements& elements, bool training) {
    for (int i = 0; i <= 80; ++i)
        Cells[i] = {elements.Cells[ColumnOf(i)][RowOf(i)], 0, elements.Shown[i]};
    ErrorCount = 0;
    Seconds = 0;
    Training = training;
}

void TGame::Restore(const std::uint8_t (&digits)[81], const bool (&opened)[81], bool training,
                    std::uint32_t seconds) {
    for (int i = 0; i <= 80; ++i)
        Cells[i] = {digits[i], 0, opened[i]};
    ErrorCount = 0;
    Seconds = seconds;
    Training = training;
}

TVerdict TGame::Judge(int index, std::uint8_t digit) const {
    if (!IsCell(index) || Cells[index].Opened)
        return TVerdict::Ignored;
    if (digit == 0)
        return TVerdict::KeepNotes;
    if (digit == Cells[index].Digit)
        return OpenedCount() == 80 ? TVerdict::Won : TVerdict::Opened;
    return Training ? TVerdict::TrainingError : TVerdict::Lost;
}

TVerdict TGame::Answer(int index, std::uint8_t digit, TDigitSet notes) {
    const TVerdict verdict = Judge(index, digit);
    switch (verdict) {
    case TVerdict::KeepNotes:
        SetNotes(index, notes);
        break;
    case TVerdict::Opened:
    case TVerdict::Won:
        Open(index);
        break;
    case TVerdict::TrainingError:
        ++ErrorCount;
        break;
    case TVerdict::Ignored:
    case TVerdict::Lost:
        break;
    }
    return verdict;
}

bool TGame::ToggleNote(int index, std::uint8_t digit) {
    if (!IsDigit(digit))
        return false;
    return SetNotes(index, static_cast<TDigitSet>(NotesOf(index) ^ (1u << digit)));
}

bool TGame::ClearNotes(int index) {
    return SetNotes(index, 0);
}

int TGame::OpenedCount() const {
    int count = 0;
    for (const TCellState& cell : Cells)
        count += cell.Opened ? 1 : 0;
    return count;
}

TDigitSet TGame::NotesOf(int index) const {
    return IsCell(index) ? Cells[index].Notes : 0;
}

bool TGame::SetNotes(int index, TDigitSet notes) {
    if (!IsCell(index) || Cells[index].Opened)
        return false;
    notes &= kFullDigitSet;
    const bool changed = Cells[index].Notes != notes;
    Cells[index].Notes = notes;
    return changed;
}

void TGame::Open(int index) {
    Cells[index].Opened = true; // the notes stay, no longer shown
    if (!AutoNotes)
        return;
    const TCellSet peers = PeersOf(index);
    const auto digit = static_cast<TDigitSet>(1u << Cells[index].Digit);
    for (int i = 0; i <= 80; ++i)
        if (peers.test(static_cast<std::size_t>(i)) && !Cells[i].Opened)
            Cells[i].Notes = static_cast<TDigitSet>(Cells[i].Notes & ~digit);
}

THighlights TGame::HighlightsAround(int index) const {
    THighlights marks;
    if (!IsCell(index))
        return marks;
    marks.Lines = PeersOf(index);
    marks.Lines.set(static_cast<std::size_t>(index));
    if (!Cells[index].Opened)
        return marks;
    marks.Digit = Cells[index].Digit;
    for (int i = 0; i <= 80; ++i)
        if (Cells[i].Opened && Cells[i].Digit == marks.Digit)
            marks.SameDigit.set(static_cast<std::size_t>(i));
    return marks;
}
