// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of play, the clock, and the controls that start a game.
#include "board/Unit1.h"
#include "persist/RecordsListUForm.h"
#include "picker/SetValueU.h"
#include "platform/Dialogs.h"
#include "platform/TApplication.h"
#include "platform/core/AppError.h"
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
    Training = TreningChb->isChecked();
    TreningErrL->setText(QStringLiteral("0"));
    ErrorCount = 0;
    TimeL->setText(QStringLiteral("0:00:00"));
    if (Panel->children().size() != 81)
        throw EAppError("Элементов <>81");
    Elements->Generate();
    Elements->ChooseShown(hidden);
    for (int i = 0; i <= 80; ++i)
        ResetCell(Cell(i));
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x)
            Cell(9 * (y - 1) + (x - 1))->Digit = Elements->Cells[x][y];
    for (int i = 0; i <= 80; ++i)
        if (Elements->Shown[i])
            OpenCell(Cell(i));
    WriteDiagnostics();
    PanelResize();
    Seconds = 0;
    Timer1->start();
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
    return static_cast<std::uint8_t>(4 * (Difficulty - 1) + 18);
}

void TForm1::Button1MouseDown(TMyButton* cell, Qt::MouseButton button, Qt::KeyboardModifiers, int,
                              int) {
    if (cell->Opened)
        return;
    cell->SetDown(true);
    SetValueF->setWindowTitle(QStringLiteral("Выбери...                координаты: x=") +
                              QString::number(cell->X) + QStringLiteral(" y=") +
                              QString::number(cell->Y) + QStringLiteral(")"));
    SetValueF->SetNotes(cell->Notes);
    SetValueF->SetLeft(GetLeftPopup(cell));
    SetValueF->SetTop(GetTopPopup(cell));
    SetValueF->PageControl->setCurrentWidget(button == Qt::LeftButton ? SetValueF->PageSet
                                                                      : SetValueF->PageSetTemp);
    const std::uint8_t digit = SetValueF->Execute();
    if (digit == 0) {
        ShowNotes(cell, SetValueF->PickedNotes);
        cell->SetDown(false);
        PanelResize();
    } else if (digit == cell->Digit) {
        OpenCell(cell);
        PanelResize();
        if (!CheckWin()) {
            PanelResize();
            return;
        }
        ShowWin();
        if (MessageInfoOk(QStringLiteral("Начать новую игру?")) == mrOk)
            StartNewGame();
        else
            PanelResize();
    } else if (TreningChb->isChecked()) {
        ShowMessage(QStringLiteral("Неправильно!!!"));
        AddError();
        PanelResize();
    } else {
        if (MessageInfoOk(QStringLiteral("Неправильно!!! Вы проиграли! Начать новую игру?")) ==
            mrOk)
            StartNewGame();
        else
            PanelResize();
    }
}

bool TForm1::CheckWin() {
    int opened = 0;
    for (int i = 0; i <= 80; ++i)
        if (TMyButton* cell = Cell(i); cell && cell->Opened)
            ++opened;
    return opened == 81;
}

void TForm1::ShowWin() {
    Timer1->stop();
    if (TreningChb->isChecked()) {
        ShowMessage(QStringLiteral("Вы победили!!!! Время прохождения: ") +
                    Latin(SecondsToText(static_cast<std::int32_t>(Seconds))) +
                    QStringLiteral(". Кол-во ошибок: ") + QString::number(ErrorCount));
        return;
    }
    RecordsBranch(Seconds, Difficulty);
}

void TForm1::AddError() {
    ++ErrorCount;
    TreningErrL->setText(QString::number(ErrorCount));
    TreningErrL->adjustSize();
}

void TForm1::Timer1Timer() {
    ++Seconds;
    TimeL->setText(Latin(SecondsToText(static_cast<std::int32_t>(Seconds))));
}

void TForm1::FormKeyDown(std::uint16_t& key, Qt::KeyboardModifiers) {
    if (key == 27)
        Application()->Minimize();
    if (key == 116)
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
        Training = true;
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
