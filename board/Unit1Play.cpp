// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of play: they ask the game for its verdict and show it, with the
// boxes, the board layout and the clock that the windows own.
#include "board/Unit1.h"
#include "persist/RecordsListU.h"
#include "picker/SetValueU.h"
#include "platform/Dialogs.h"
#include "platform/TApplication.h"
#include "platform/core/AppError.h"
#include "settings/SettingsU.h"
#include "util/functions.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

namespace {
QString Latin(const std::string& text) {
    return QString::fromLatin1(text.data(), text.size());
}
} // namespace

void TForm1::StartGame(std::uint8_t hidden) {
    TreningErrL->setText(QStringLiteral("0"));
    TimeL->setText(QStringLiteral("0:00:00"));
    if (Panel->children().size() != 81)
        throw EAppError("Элементов <>81");
    Elements->Generate();
    // With the option on, only a puzzle whose shown cells allow no other
    // solution than the grid (which may then be a new one: read it after).
    if (SettingsF && SettingsF->UniqueChb->isChecked())
        Elements->ChooseShownUnique(hidden);
    else
        Elements->ChooseShown(hidden);
    Game.Start(*Elements, TreningChb->isChecked());
    ShowGame();
    WriteDiagnostics();
    PanelResize();
    Timer1->start();
}

void TForm1::ShowGame() {
    for (int i = 0; i <= 80; ++i) {
        TMyButton* cell = Cell(i);
        ResetCell(cell);
        cell->Digit = Game.Cells[i].Digit;
        if (Game.Cells[i].Opened)
            OpenCell(cell);
    }
}

void TForm1::WriteDiagnostics() {
    QString text;
    for (int i = 0; i <= 80; ++i) {
        if (i % 9 == 0)
            text += QLatin1Char('\n');
        text += Elements->Shown[i] ? QStringLiteral("1 ") : QStringLiteral("0 ");
    }
    text += QStringLiteral("\n\n");
    for (int i = 0; i <= 80; ++i) {
        if (i % 9 == 0)
            text += QLatin1Char('\n');
        text += QString::number(Cell(i)->Digit) + QLatin1Char(' ');
    }
    Memo1->setPlainText(text);
}

std::uint8_t TForm1::HiddenForDifficulty() {
    Difficulty = static_cast<std::uint8_t>(DifficultTB->value());
    return HiddenCountOf(Difficulty);
}

void TForm1::Button1MouseDown(TMyButton* cell, Qt::MouseButton button, Qt::KeyboardModifiers, int,
                              int) {
    if (Game.Judge(cell->Index, 0) == TVerdict::Ignored)
        return;
    cell->SetDown(true);
    const std::uint8_t digit = AskPicker(cell, button == Qt::LeftButton);
    TakeOptions();
    ShowVerdict(cell, Game.Answer(cell->Index, digit, SetValueF->PickedNotes));
}

void TForm1::CellDigitKey(TMyButton* cell, std::uint8_t digit, bool note) {
    if (!note) {
        TakeOptions();
        ShowVerdict(cell, Game.Enter(cell->Index, digit));
    } else if (Game.ToggleNote(cell->Index, digit)) {
        ShowNotes(cell, Game.Cells[cell->Index].Notes);
        PanelResize();
    }
}

void TForm1::CellClearKey(TMyButton* cell) {
    if (Game.ClearNotes(cell->Index)) {
        ShowNotes(cell, Game.Cells[cell->Index].Notes);
        PanelResize();
    }
}

void TForm1::TakeOptions() {
    Game.AutoNotes = SettingsF->AutoNotesChb->isChecked();
}

void TForm1::ShowChangedNotes() {
    for (int i = 0; i <= 80; ++i)
        if (TMyButton* cell = Cell(i); !cell->Opened && cell->Notes != Game.Cells[i].Notes)
            ShowNotes(cell, Game.Cells[i].Notes);
}

std::uint8_t TForm1::AskPicker(const TMyButton* cell, bool digitsPage) {
    SetValueF->setWindowTitle(QStringLiteral("Выбери...                координаты: x=") +
                              QString::number(cell->X) + QStringLiteral(" y=") +
                              QString::number(cell->Y) + QStringLiteral(")"));
    SetValueF->SetNotes(Game.Cells[cell->Index].Notes);
    SetValueF->SetLeft(GetLeftPopup(cell));
    SetValueF->SetTop(GetTopPopup(cell));
    SetValueF->PageControl->setCurrentWidget(digitsPage ? SetValueF->PageSet
                                                        : SetValueF->PageSetTemp);
    return SetValueF->Execute();
}

void TForm1::ShowVerdict(TMyButton* cell, TVerdict verdict) {
    switch (verdict) {
    case TVerdict::Ignored:
        return;
    case TVerdict::KeepNotes:
        ShowNotes(cell, Game.Cells[cell->Index].Notes);
        cell->SetDown(false);
        break;
    case TVerdict::Opened:
        OpenCell(cell);
        ShowChangedNotes();
        break;
    case TVerdict::Won:
        OpenCell(cell);
        ShowChangedNotes();
        PanelResize();
        ShowWin();
        OfferNewGame(QStringLiteral("Начать новую игру?"));
        return;
    case TVerdict::TrainingError:
        ShowMessage(QStringLiteral("Неправильно!!!"));
        AddError();
        break;
    case TVerdict::Lost:
        OfferNewGame(QStringLiteral("Неправильно!!! Вы проиграли! Начать новую игру?"));
        return;
    }
    PanelResize();
}

void TForm1::OfferNewGame(const QString& question) {
    if (MessageInfoOk(question) == mrOk)
        StartNewGame();
    else
        PanelResize();
}

void TForm1::ShowWin() {
    Timer1->stop();
    if (Game.Training) {
        ShowMessage(QStringLiteral("Вы победили!!!! Время прохождения: ") +
                    Latin(SecondsToText(static_cast<std::int32_t>(Game.Seconds))) +
                    QStringLiteral(". Кол-во ошибок: ") + QString::number(Game.ErrorCount));
        return;
    }
    RecordsBranch(Game.Seconds, Difficulty);
}

void TForm1::AddError() {
    TreningErrL->setText(QString::number(Game.ErrorCount));
    TreningErrL->adjustSize();
}

void TForm1::Timer1Timer() {
    Game.Tick();
    TimeL->setText(Latin(SecondsToText(static_cast<std::int32_t>(Game.Seconds))));
}

void TForm1::FormKeyDown(std::uint16_t& key, Qt::KeyboardModifiers) {
    if (key == kKeyEscape)
        Application()->Minimize();
    if (key == kKeyF5)
        StartNewGame();
}

void TForm1::DifficultTBChange() {
    const QString position = QString::number(DifficultTB->value());
    if (DifficultValueL->text() != position) {
        DifficultValueL->setText(position);
        DifficultValueL->adjustSize();
        StartNewGame();
    }
}

void TForm1::TreningChbClick() {
    TreningErrL->setVisible(TreningChb->isChecked());
    if (TreningChb->isChecked())
        Game.Training = true;
    else
        StartNewGame();
}

void TForm1::NewGameMIClick() {
    StartNewGame();
}

void TForm1::ApplicationMinimized() {
    Timer1->stop();
}

void TForm1::ApplicationRestore() {
    Timer1->start();
}
