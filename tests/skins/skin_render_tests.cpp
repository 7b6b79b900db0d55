// SPDX-License-Identifier: GPL-3.0-or-later
// A sample of every kind of control in each internal skin shows the skin's
// colours where a player looks: window, button faces and captions, a checked
// note button, an edit, the board's cells.
#include "platform/TsColorSelect.h"
#include "platform/TsSkinManager.h"
#include "platform/skins/Skin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyleOption>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Stands in for the board's cells: painted from the skin manager's colours.
class SampleCell : public QWidget {
public:
    SampleCell(int digit, bool down, QWidget* parent) : QWidget(parent), Digit(digit), Down(down) {
        setFixedSize(30, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        TsSkinManager* m = TsSkinManager::Current();
        QPainter p(this);
        p.fillRect(rect(), m->CellFace(Down));
        p.setPen(m->CellBorder());
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (Digit) {
            p.setPen(m->CellText());
            QFont f = font();
            f.setPixelSize(18);
            f.setBold(true);
            p.setFont(f);
            p.drawText(rect(), Qt::AlignCenter, QString::number(Digit));
        }
    }

private:
    int Digit;
    bool Down;
};

QWidget* Sample() {
    auto* window = new QWidget;
    window->setWindowTitle("sample");
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 6);
    auto* bar = new QMenuBar;
    bar->addMenu(QString::fromUtf8("Новая игра"));
    bar->addMenu(QString::fromUtf8("Настройки"));
    bar->addMenu(QString::fromUtf8("Рекорды"));
    outer->setMenuBar(bar);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 4, 8, 0);
    outer->addLayout(grid);

    auto* board = new QFrame;
    board->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    board->setLineWidth(2);
    auto* cells = new QGridLayout(board);
    cells->setSpacing(2);
    cells->setContentsMargins(5, 5, 5, 5);
    const int digits[9] = {5, 0, 3, 0, 7, 0, 9, 1, 0};
    for (int i = 0; i < 9; ++i)
        cells->addWidget(new SampleCell(digits[i], digits[i] == 0 && i % 3 == 1, board), i / 3,
                         i % 3);
    grid->addWidget(board, 0, 0, 3, 1);

    auto* tabs = new QTabWidget;
    auto* page = new QWidget;
    auto* notes = new QGridLayout(page);
    for (int n = 1; n <= 9; ++n) {
        auto* b = new QToolButton;
        b->setText(QString::number(n));
        b->setCheckable(true);
        b->setChecked(n % 3 == 1);
        b->setFixedSize(26, 26);
        notes->addWidget(b, (n - 1) / 3, (n - 1) % 3);
    }
    tabs->setMinimumWidth(190);
    tabs->addTab(page, QString::fromUtf8("Заметки"));
    tabs->addTab(new QWidget, QString::fromUtf8("Цифры"));
    grid->addWidget(tabs, 0, 1, 3, 1);

    auto* side = new QVBoxLayout;
    auto* useSkin = new QCheckBox(QString::fromUtf8("Использовать скин:"));
    useSkin->setChecked(true);
    side->addWidget(useSkin);
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->addItems(TsSkinManager::InternalSkinNames());
    side->addWidget(combo);
    side->addWidget(new QLabel(QString::fromUtf8("Цветовой сдвиг:")));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 360);
    slider->setValue(120);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(10);
    side->addWidget(slider);
    auto* row = new QHBoxLayout;
    auto* gap = new QLineEdit("10");
    gap->setFixedWidth(41);
    row->addWidget(gap);
    auto* plain = new QCheckBox(QString::fromUtf8("Обычный"));
    row->addWidget(plain);
    auto* color = new TsColorSelect;
    color->SetColorValue(0x00336699);
    color->setFixedSize(23, 22);
    row->addWidget(color);
    auto* off = new TsColorSelect;
    off->setEnabled(false);
    off->setFixedSize(23, 22);
    row->addWidget(off);
    row->addStretch();
    side->addLayout(row);
    grid->addLayout(side, 0, 2);

    auto* memo =
        new QPlainTextEdit(QString::fromUtf8(" 1. Иван      0:03:12\n 2. Пётр      0:04:55"));
    memo->setFixedHeight(52);
    grid->addWidget(memo, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QString::fromUtf8("Сделать как было")));
    auto* save = new QPushButton(QString::fromUtf8("Сохранить"));
    save->setDefault(true);
    buttons->addWidget(save);
    auto* cancel = new QPushButton(QString::fromUtf8("Отмена"));
    cancel->setEnabled(false);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 2);
    return window;
}

QColor At(const QImage& image, QPoint logical) {
    const qreal s = image.devicePixelRatio();
    return image.pixelColor(int(logical.x() * s), int(logical.y() * s));
}

// Whether some pixel of the widget has the colour, to within `slack` (the sum
// of the channels' differences): thin strokes of small text seldom reach
// their colour in full.
bool Holds(QWidget* widget, const QColor& color, int slack = 60) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) +
                    qAbs(c.blue() - color.blue()) <=
                slack)
                return true;
        }
    return false;
}

TEST(SkinRender, EverySkinPaintsTheControlsInItsOwnColours) {
    TsSkinManager manager;
    std::unique_ptr<QWidget> window(Sample());
    window->show();
    QApplication::processEvents();
    auto* button = window->findChild<QPushButton*>(); // "Сделать как было"
    QToolButton* checked = nullptr;
    for (QToolButton* note : window->findChildren<QToolButton*>())
        if (note->isChecked() && !checked)
            checked = note;
    auto* edit = window->findChild<QLineEdit*>();
    auto* label = window->findChild<QLabel*>();
    QCheckBox* box = nullptr; // an unticked one
    for (QCheckBox* each : window->findChildren<QCheckBox*>())
        if (!each->isChecked() && !box)
            box = each;
    ASSERT_TRUE(button && checked && edit && label && box);

    for (const QString& name : TsSkinManager::InternalSkinNames()) {
        SCOPED_TRACE(name.toStdString());
        manager.SetSkinName(name);
        manager.SetActive(true);
        QApplication::processEvents();
        const TSkin skin = *InternalSkin(name);
        const QImage face = button->grab().toImage();
        EXPECT_EQ(At(face, {4, button->height() / 2}), skin[scButton]);
        EXPECT_TRUE(Holds(button, skin[scButtonText]));
        EXPECT_EQ(At(checked->grab().toImage(), {4, checked->height() / 2}), skin[scHighlight]);
        EXPECT_TRUE(Holds(checked, skin[scHighlightText]));
        EXPECT_EQ(At(edit->grab().toImage(), {edit->width() - 4, edit->height() / 2}),
                  skin[scBase]);
        EXPECT_TRUE(Holds(edit, skin[scText]));
        EXPECT_EQ(At(label->grab().toImage(), {0, 0}), skin[scWindow]);
        EXPECT_TRUE(Holds(label, skin[scWindowText]));
        // A check box's edge stands 3:1 from the window around it.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const QColor edge = At(box->grab().toImage(), {mark.left(), mark.center().y()});
        EXPECT_GE(ContrastRatio(edge, skin[scWindow]), kLineContrast) << edge.name().toStdString();
    }
    manager.SetActive(false);
}

} // namespace
