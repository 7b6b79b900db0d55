// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TsColorSelect.h"
#include "tests/support/ModalDriver.h"

#include <QAction>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ColorSelect : public testing::Test {
protected:
    void SetUp() override {
        Button.resize(23, 22);
        Button.show();
    }
    TsColorSelect Button;
    QSignalSpy Changed{&Button, &TsColorSelect::Change};
};

TEST_F(ColorSelect, SettingTheColourFromCodeIsSilent) {
    EXPECT_EQ(Button.ColorValue(), 0u);
    Button.SetColorValue(0x00332211);
    EXPECT_EQ(Button.ColorValue(), 0x00332211u);
    EXPECT_EQ(Button.Color(), QColor(0x11, 0x22, 0x33)); // red in the lowest byte
    Button.SetColorValue(0xFF0000FF);                    // only the colour bits are kept
    EXPECT_EQ(Button.ColorValue(), 0x000000FFu);
    EXPECT_EQ(Changed.count(), 0);
    EXPECT_FALSE(Button.accessibleName().isEmpty());
    EXPECT_EQ(Button.accessibleDescription(), "#FF0000");
}

TEST_F(ColorSelect, AcceptedDialogTakesTheColourAndReportsIt) {
    Button.SetColorValue(0x00102030);
    QColor preset;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        preset = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    QTest::mouseClick(&Button, Qt::LeftButton);
    EXPECT_TRUE(ModalActionsDone());
    EXPECT_EQ(preset, QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(Changed.count(), 1);
    EXPECT_EQ(Button.ColorValue(), 0x00563412u);
}

TEST_F(ColorSelect, CancelledDialogChangesNothing) {
    Button.SetColorValue(0x00ABCDEF);
    WhenModal([](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(Qt::green);
        dialog->reject();
    });
    QTest::mouseClick(&Button, Qt::LeftButton);
    EXPECT_TRUE(ModalActionsDone());
    EXPECT_EQ(Changed.count(), 0);
    EXPECT_EQ(Button.ColorValue(), 0x00ABCDEFu);
}

TEST_F(ColorSelect, DisabledButtonOpensNoDialog) {
    Button.setEnabled(false);
    QTest::mouseClick(&Button, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Changed.count(), 0);
}

TEST_F(ColorSelect, SwatchShowsTheColourAtEveryPixelRatio) {
    Button.SetColorValue(0x000000FF);
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(Button.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        Button.render(&pixmap);
        const QImage image = pixmap.toImage();
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red))
            << ratio;
    }
}

} // namespace

// Qt's own texts speak Russian like the rest of the program: the colour
// dialog's buttons and labels, and an edit field's right-click menu.
TEST_F(ColorSelect, QtsOwnTextsAreRussian) {
    QStringList texts;
    WhenModal([&texts](QWidget* w) {
        for (const QAbstractButton* button : w->findChildren<QAbstractButton*>())
            if (!button->text().isEmpty())
                texts << button->text();
        for (const QLabel* label : w->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        static_cast<QDialog*>(w)->reject();
    });
    QTest::mouseClick(&Button, Qt::LeftButton);
    EXPECT_TRUE(ModalActionsDone());
    QLineEdit edit(QStringLiteral("текст"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section('\t', 0, 0); // less the shortcut

    EXPECT_TRUE(texts.contains(QStringLiteral("Отмена"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("&Основные цвета"))) << texts.join('|').toStdString();
    // English words left over; "HTML" (the colour's notation) is no word.
    const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
    for (QString text : std::as_const(texts))
        EXPECT_FALSE(english.match(text.remove(QStringLiteral("HTML"))).hasMatch())
            << text.toStdString();
}
