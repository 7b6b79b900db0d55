// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play over the model alone.
#include "model/Game.h"
#include "model/PickerPlace.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace {

// A valid solution grid by a fixed pattern.
std::uint8_t PatternDigit(int index) {
    const int row = index / 9, column = index % 9;
    return static_cast<std::uint8_t>((3 * (row % 3) + row / 3 + column) % 9 + 1);
}

constexpr TDigitSet Bits(std::initializer_list<int> digits) {
    TDigitSet mask = 0;
    for (int d : digits)
        mask = static_cast<TDigitSet>(mask | (1u << d));
    return mask;
}

constexpr int kCell = 40;

enum class Board { Fresh, LastHidden, CellOpened };

// A game on the pattern grid: with Fresh, the cells 0..39 are opened and the
// rest hidden; LastHidden opens all but kCell; CellOpened opens kCell as well.
TGame MakeGame(Board board, bool training) {
    std::uint8_t digits[81];
    bool opened[81];
    for (int i = 0; i < 81; ++i) {
        digits[i] = PatternDigit(i);
        opened[i] = board == Board::Fresh ? i < kCell : i != kCell;
    }
    if (board == Board::CellOpened)
        opened[kCell] = true;
    TGame game;
    game.Restore(digits, opened, training, 100);
    return game;
}

} // namespace

TEST(Rules, AnswerOnACell) {
    const std::uint8_t right = PatternDigit(kCell);
    const std::uint8_t wrong = right % 9 + 1;
    const TDigitSet before = Bits({2, 7});
    const TDigitSet picked = Bits({5});
    const struct Case {
        const char* what;
        Board board;
        bool training;
        std::uint8_t digit;
        TVerdict verdict;
        bool opened;
        TDigitSet notes;
        std::uint32_t errors;
    } cases[] = {
        {"no digit keeps the picked notes", Board::Fresh, false, 0, TVerdict::KeepNotes, false,
         picked, 0},
        {"no digit in training too", Board::Fresh, true, 0, TVerdict::KeepNotes, false, picked, 0},
        {"the right digit opens", Board::Fresh, false, right, TVerdict::Opened, true, before, 0},
        {"the right digit on the last cell wins", Board::LastHidden, false, right, TVerdict::Won,
         true, before, 0},
        {"a training win", Board::LastHidden, true, right, TVerdict::Won, true, before, 0},
        {"a wrong digit in training counts", Board::Fresh, true, wrong, TVerdict::TrainingError,
         false, before, 1},
        {"a wrong digit loses a normal game", Board::Fresh, false, wrong, TVerdict::Lost, false,
         before, 0},
        {"a wrong last digit loses, not wins", Board::LastHidden, false, wrong, TVerdict::Lost,
         false, before, 0},
        {"an opened cell ignores a digit", Board::CellOpened, false, wrong, TVerdict::Ignored, true,
         before, 0},
        {"an opened cell ignores no digit", Board::CellOpened, true, 0, TVerdict::Ignored, true,
         before, 0},
    };
    for (const Case& c : cases) {
        TGame game = MakeGame(c.board, c.training);
        game.Cells[kCell].Notes = before;
        const int openedBefore = game.OpenedCount();
        EXPECT_EQ(game.Judge(kCell, c.digit), c.verdict) << c.what;
        EXPECT_EQ(game.Answer(kCell, c.digit, picked), c.verdict) << c.what;
        EXPECT_EQ(game.Cells[kCell].Opened, c.opened) << c.what;
        EXPECT_EQ(game.Cells[kCell].Notes, c.notes) << c.what;
        EXPECT_EQ(game.ErrorCount, c.errors) << c.what;
        EXPECT_EQ(game.CheckWin(), c.verdict == TVerdict::Won || c.board == Board::CellOpened)
            << c.what;
        const bool opens = c.verdict == TVerdict::Opened || c.verdict == TVerdict::Won;
        EXPECT_EQ(game.OpenedCount(), openedBefore + (opens ? 1 : 0)) << c.what;
        EXPECT_EQ(game.Seconds, 100u) << c.what; // no answer touches the clock
        EXPECT_EQ(game.Training, c.training) << c.what;
    }
}

TEST(Rules, AnswersOutsideTheBoardChangeNothing) {
    TGame game = MakeGame(Board::Fresh, true);
    for (int index : {-1, 81, 1000}) {
        EXPECT_EQ(game.Answer(index, 1, Bits({1})), TVerdict::Ignored);
        EXPECT_FALSE(game.ToggleNote(index, 1));
    }
    EXPECT_EQ(game.ErrorCount, 0u);
}

TEST(Rules, EnteredDigitsKeepTheNotesAndNotesEditOnlyHiddenCells) {
    TGame game = MakeGame(Board::Fresh, true);
    EXPECT_TRUE(game.ToggleNote(kCell, 3));
    EXPECT_TRUE(game.ToggleNote(kCell, 9));
    EXPECT_TRUE(game.ToggleNote(kCell, 3));
    EXPECT_EQ(game.Cells[kCell].Notes, Bits({9}));
    EXPECT_FALSE(game.ToggleNote(kCell, 0));
    EXPECT_FALSE(game.ToggleNote(kCell, 10));
    EXPECT_EQ(game.Enter(kCell, PatternDigit(kCell) % 9 + 1), TVerdict::TrainingError);
    EXPECT_EQ(game.Cells[kCell].Notes, Bits({9}));
    EXPECT_TRUE(game.ClearNotes(kCell));
    EXPECT_FALSE(game.ClearNotes(kCell));
    EXPECT_EQ(game.Enter(kCell, PatternDigit(kCell)), TVerdict::Opened);
    EXPECT_FALSE(game.ToggleNote(kCell, 1)); // opened
    EXPECT_FALSE(game.ToggleNote(0, 1));     // given at the start
}

TEST(Rules, AutomaticNotesLeaveTheOpenedDigitsPeersOnlyWhenOn) {
    // Hidden cells around kCell: 41 in its row, 76 in its column, 48 in its
    // block; 80 is no peer; 36 is an opened peer.
    const std::uint8_t right = PatternDigit(kCell);
    const std::uint8_t wrong = right % 9 + 1;
    const TDigitSet both = Bits({right, wrong});
    const int peers[] = {41, 76, 48};
    const struct {
        const char* what;
        bool autoNotes, training;
        std::uint8_t digit;
        TVerdict verdict;
        bool peersLoseTheDigit;
    } cases[] = {
        {"off: opening leaves every note", false, false, right, TVerdict::Opened, false},
        {"on: opening takes the digit out of the peers", true, false, right, TVerdict::Opened,
         true},
        {"on: a wrong digit takes nothing", true, true, wrong, TVerdict::TrainingError, false},
        {"on: a lost game takes nothing", true, false, wrong, TVerdict::Lost, false},
        {"on: notes kept take nothing", true, false, 0, TVerdict::KeepNotes, false},
    };
    for (const auto& c : cases) {
        TGame game = MakeGame(Board::Fresh, c.training);
        game.AutoNotes = c.autoNotes;
        for (int i : {41, 76, 48, 80, 36})
            game.Cells[i].Notes = both;
        EXPECT_EQ(game.Answer(kCell, c.digit, Bits({3})), c.verdict) << c.what;
        for (int i : peers)
            EXPECT_EQ(game.Cells[i].Notes, c.peersLoseTheDigit ? Bits({wrong}) : both)
                << c.what << " " << i;
        EXPECT_EQ(game.Cells[80].Notes, both) << c.what;
        EXPECT_EQ(game.Cells[36].Notes, both) << c.what; // opened: its notes are not shown
    }
    // A digit entered from the keyboard counts the same.
    TGame game = MakeGame(Board::Fresh, false);
    game.AutoNotes = true;
    game.Cells[41].Notes = both;
    EXPECT_EQ(game.Enter(kCell, right), TVerdict::Opened);
    EXPECT_EQ(game.Cells[41].Notes, Bits({wrong}));
}

TEST(Rules, HighlightsAroundACell) {
    const TGame game = MakeGame(Board::Fresh, false);
    // An opened cell: its lines and block, and every opened cell of its digit.
    const THighlights opened = game.HighlightsAround(20);
    EXPECT_EQ(opened.Digit, PatternDigit(20));
    EXPECT_EQ(opened.Lines, PeersOf(20) | TCellSet().set(20));
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(opened.SameDigit.test(i), i < kCell && PatternDigit(i) == PatternDigit(20)) << i;
    EXPECT_TRUE(opened.SameDigit.test(20));
    // A hidden cell shows no digit: its lines only.
    const THighlights hidden = game.HighlightsAround(kCell);
    EXPECT_EQ(hidden.Digit, 0);
    EXPECT_EQ(hidden.Lines.count(), 21u);
    EXPECT_TRUE(hidden.SameDigit.none());
    for (int index : {-1, 81}) {
        const THighlights none = game.HighlightsAround(index);
        EXPECT_TRUE(none.Lines.none() && none.SameDigit.none() && none.Digit == 0) << index;
    }
}

TEST(Rules, StartTakesTheModelsGridAndShownCells) {
    TElements elements;
    RandSeed(7);
    elements.Generate();
    elements.ChooseShown(HiddenCountOf(5));
    TGame game = MakeGame(Board::LastHidden, true);
    game.ErrorCount = 3;
    game.Cells[5].Notes = Bits({1});
    game.Start(elements, false);
    for (int i = 0; i < 81; ++i) {
        EXPECT_EQ(game.Cells[i].Digit, elements.Cells[ColumnOf(i)][RowOf(i)]) << i;
        EXPECT_EQ(game.Cells[i].Opened, elements.Shown[i]) << i;
        EXPECT_EQ(game.Cells[i].Notes, 0) << i;
    }
    EXPECT_EQ(game.OpenedCount(), 81 - 34);
    EXPECT_EQ(game.ErrorCount, 0u);
    EXPECT_EQ(game.Seconds, 0u);
    EXPECT_FALSE(game.Training);
}

TEST(Rules, HiddenCountByDifficulty) {
    const int hidden[] = {18, 22, 26, 30, 34, 38, 42, 46, 50, 54};
    for (int d = 1; d <= 10; ++d)
        EXPECT_EQ(HiddenCountOf(static_cast<std::uint8_t>(d)), hidden[d - 1]) << d;
}

TEST(Rules, PeersAreTheRowColumnAndBlock) {
    const struct {
        int index;
        std::initializer_list<int> some;
        std::initializer_list<int> notPeers;
    } cases[] = {
        {0, {1, 8, 9, 72, 10, 20}, {0, 12, 30, 80}},
        {40, {36, 44, 4, 76, 30, 50}, {40, 0, 80, 27}},
        {80, {72, 8, 60, 70}, {80, 0, 59}},
    };
    for (const auto& c : cases) {
        const TCellSet peers = PeersOf(c.index);
        EXPECT_EQ(peers.count(), 20u) << c.index;
        for (int p : c.some)
            EXPECT_TRUE(peers.test(p)) << c.index << " " << p;
        for (int p : c.notPeers)
            EXPECT_FALSE(peers.test(p)) << c.index << " " << p;
    }
}

TEST(Rules, PickerTouchesTheCellAtOneCorner) {
    // A cell 48 x 42 at (164, 146) in the panel; the window's corner at (300, 200).
    const TBox cell{164, 146, 48, 42};
    const int left = 300 + 10 + 164, top = 200 + 65 + 146;
    const struct {
        int column, row, x, y;
    } cases[] = {
        {6, 6, left + 48, top + 42},   // right of and below the cell
        {7, 7, left - 130, top - 140}, // left of and above it
        {1, 9, left + 48, top - 140},
        {9, 1, left - 130, top + 42},
    };
    for (const auto& c : cases) {
        const TBox place = PickerPlace(c.column, c.row, cell, 300, 200, 130, 140);
        EXPECT_EQ(place.Left, c.x) << c.column << "," << c.row;
        EXPECT_EQ(place.Top, c.y) << c.column << "," << c.row;
        EXPECT_EQ(place.Width, 130);
        EXPECT_EQ(place.Height, 140);
    }
}
