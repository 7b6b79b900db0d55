// SPDX-License-Identifier: GPL-3.0-or-later
// The value picker on its own: the layout rule with its tab captions, the notes
// buttons and every way a showing ends.
#include "picker/SetValueU.h"
#include "platform/TOuterFramed.h"
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Picker : public testing::Test {
protected:
    void SetUp() override { new TSetValueF; }
    void TearDown() override { delete SetValueF; }

    // Shows the picker with the given notes, runs `act` on it while it is
    // shown, and returns what Execute gave.
    std::uint8_t Show(std::uint16_t notes, std::function<void(TSetValueF*)> act) {
        SetValueF->SetNotes(notes);
        WhenModal([act](QWidget* modal) {
            ASSERT_EQ(modal, SetValueF);
            act(SetValueF);
        });
        const std::uint8_t result = SetValueF->Execute();
        EXPECT_TRUE(ModalActionsDone());
        return result;
    }
};

std::uint16_t DownNotes() {
    std::uint16_t notes = 0;
    for (int n = 1; n <= 9; ++n)
        if (SetValueF->NoteButton(n)->isChecked())
            notes |= static_cast<std::uint16_t>(1u << n);
    return notes;
}

// The rule for one page: the nine buttons tile it by thirds, 1 2 3 on top.
void ExpectTiled(QWidget* page, int fontDivisor) {
    const int w = page->width() / 3, h = page->height() / 3;
    for (int n = 1; n <= 9; ++n) {
        const auto* button = qobject_cast<QWidget*>(page->children().at(n - 1));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("Tag").toInt(), n);
        EXPECT_EQ(button->geometry(), QRect((n - 1) % 3 * w, (n - 1) / 3 * h, w, h)) << n;
        EXPECT_EQ(button->font().pointSize(), (w + h) / fontDivisor) << n;
    }
}

} // namespace

TEST_F(Picker, LayoutRuleTilesBothPagesForEverySize) {
    // As the player drags the frame of the shown picker.
    Show(0, [](TSetValueF* p) {
        for (const QSize size :
             {QSize(134, 134), QSize(128, 138), QSize(300, 210), QSize(60, 70)}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            SetOuterSize(p, size.width(), size.height());
            QApplication::processEvents();
            const TFlatTabBar* tabs = p->PageControl->Tabs();
            EXPECT_EQ(tabs->TabWidth(), static_cast<int>(OuterWidth(p) / 2.6));
            // The captions fit their tabs, or have the smallest face there is.
            const QFontMetrics metrics(tabs->font());
            for (int i = 0; i < tabs->count(); ++i)
                EXPECT_TRUE(metrics.horizontalAdvance(tabs->tabText(i)) +
                                    2 * TFlatTabBar::kPadding + 2 <=
                                tabs->TabWidth() ||
                            tabs->font().pointSize() == 5)
                    << tabs->tabText(i).toStdString();
            p->PageControl->setCurrentWidget(p->PageSet);
            ExpectTiled(p->PageSet, 4);
            p->PageControl->setCurrentWidget(p->PageSetTemp);
            ExpectTiled(p->PageSetTemp, 7);
        }
        p->close();
    });
    EXPECT_EQ(SetValueF->PageControl->tabText(0), "Выбор");
    EXPECT_EQ(SetValueF->PageControl->tabText(1), "Пометки");
}

TEST_F(Picker, SetNotesPressesExactlyTheNotesOneToNine) {
    const struct {
        std::uint16_t given, down;
    } cases[] = {{0, 0}, {0x3FE, 0x3FE}, {0x0001 | 0xFC00, 0}, {0xFFFF, 0x3FE}, {0x0022, 0x0022}};
    for (const auto& c : cases) {
        SetValueF->SetNotes(c.given);
        EXPECT_EQ(DownNotes(), c.down) << c.given;
    }
}

// Every ending but a digit gives 0 and the notes as toggled in this showing.
TEST_F(Picker, ShowingsEndingWithoutADigitKeepTheToggledNotes) {
    const std::uint16_t start = (1u << 2) | (1u << 9);
    const std::uint16_t toggled = start ^ (1u << 2) ^ (1u << 5);
    const struct {
        const char* name;
        std::function<void(TSetValueF*)> end;
    } endings[] = {
        {"Esc", [](TSetValueF* p) { QTest::keyClick(p->NoteButton(1), Qt::Key_Escape); }},
        {"right press on a digit",
         [](TSetValueF* p) { QTest::mousePress(p->DigitButton(7), Qt::RightButton); }},
        {"right press on a note",
         [](TSetValueF* p) { QTest::mousePress(p->NoteButton(3), Qt::RightButton); }},
        {"close box", [](TSetValueF* p) { p->close(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        const std::uint8_t result = Show(start, [&ending](TSetValueF* p) {
            p->PageControl->setCurrentWidget(p->PageSetTemp);
            QTest::mouseClick(p->NoteButton(2), Qt::LeftButton);
            QTest::mouseClick(p->NoteButton(5), Qt::LeftButton);
            QTest::mouseClick(p->NoteButton(4), Qt::MiddleButton); // nothing
            ending.end(p);
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(SetValueF->PickedNotes, toggled);
        EXPECT_FALSE(SetValueF->isVisible());
    }
}

TEST_F(Picker, ADigitAfterTogglingNotesGivesTheDigitAndTheNotes) {
    const std::uint8_t result = Show(0, [](TSetValueF* p) {
        p->PageControl->setCurrentWidget(p->PageSetTemp);
        QTest::mouseClick(p->NoteButton(8), Qt::LeftButton);
        p->PageControl->setCurrentWidget(p->PageSet);
        QTest::mouseClick(p->DigitButton(6), Qt::LeftButton);
    });
    EXPECT_EQ(result, 6);
    EXPECT_EQ(SetValueF->Chosen, 6);
    EXPECT_EQ(SetValueF->PickedNotes, 1u << 8);
}

// The tabs the player sees follow every size at once: each resize lays them
// out again, in a wider or a narrower window alike, and both captions fit
// without scroll arrows.
TEST_F(Picker, ShownTabsFollowEveryResize) {
    Show(0, [](TSetValueF* p) {
        const TFlatTabBar* tabs = p->PageControl->Tabs();
        for (const int width : {302, 202, 502, 128}) {
            SCOPED_TRACE(width);
            SetOuterSize(p, width, 160);
            QApplication::processEvents();
            const int rule = static_cast<int>(width / 2.6);
            for (int i = 0; i < tabs->count(); ++i)
                EXPECT_EQ(tabs->tabRect(i).width(), rule) << i;
            EXPECT_LE(tabs->tabRect(1).right(), tabs->width());
            for (const QWidget* arrow : tabs->findChildren<QWidget*>())
                EXPECT_FALSE(arrow->isVisible()) << arrow->metaObject()->className();
        }
        p->close();
    });
}

// The design size and sizes as small as a usable picker reads back as given,
// before and after a showing: nothing in the window raises them.
TEST_F(Picker, SmallSizesReadBackAsGiven) {
    for (const QSize size : {QSize(128, 138), QSize(100, 100)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        SetOuterSize(SetValueF, size.width(), size.height());
        const auto expectGiven = [size] {
            EXPECT_EQ(OuterWidth(SetValueF), size.width());
            EXPECT_EQ(OuterHeight(SetValueF), size.height());
        };
        expectGiven();
        Show(0, [](TSetValueF* p) {
            QApplication::processEvents();
            p->close();
        });
        expectGiven();
    }
}

// The controls come with the first showing; what was set on the window before
// they existed (its size, the text colour, keyboard play) is on them then.
TEST_F(Picker, ControlsMadeAtTheFirstShowingTakeWhatWasSetBefore) {
    EXPECT_EQ(SetValueF->PageControl, nullptr);
    SetOuterSize(SetValueF, 200, 180);
    SetValueF->SetTextColor(QColor(0xC0, 0x10, 0x20));
    SetValueF->SetKeyboard(true);
    EXPECT_EQ(SetValueF->PageControl, nullptr);
    WhenModal([](QWidget*) {
        TSetValueF* p = SetValueF;
        QApplication::processEvents();
        ASSERT_NE(p->PageControl, nullptr);
        EXPECT_EQ(OuterWidth(p), 200);
        for (int n = 1; n <= 9; ++n) {
            EXPECT_EQ(p->DigitButton(n)->palette().color(QPalette::ButtonText),
                      QColor(0xC0, 0x10, 0x20))
                << n;
            EXPECT_EQ(p->NoteButton(n)->focusPolicy(), Qt::TabFocus) << n;
        }
        ExpectTiled(p->PageSet, 4);
        p->close();
    });
    SetValueF->Execute();
    EXPECT_TRUE(ModalActionsDone());
}
