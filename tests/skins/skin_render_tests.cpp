// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a sample of every kind of control in each internal skin to PNG files
// in the build folder (skin-renders/), for looking the designs over.
#include "platform/TsColorSelect.h"
#include "platform/TsSkinManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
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

QString RenderDir() {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("skin-renders");
    QDir().mkpath(dir);
    return dir;
}

QString FileName(const QString& skin) {
    QString name = skin;
    name.remove(" (internal)");
    return name.toLower();
}

TEST(SkinRender, EverySkinRendersTheSampleControls) {
    TsSkinManager manager;
    std::unique_ptr<QWidget> window(Sample());
    window->show();
    QMenu menu;
    menu.addAction(QString::fromUtf8("Новая игра"));
    menu.addAction(QString::fromUtf8("Настройки"))->setEnabled(false);
    menu.addSeparator();
    menu.addAction(QString::fromUtf8("О программе"));
    menu.setActiveAction(menu.actions().first());

    QStringList looks = TsSkinManager::InternalSkinNames();
    looks.prepend(QString()); // the standard look
    for (const QString& skin : looks) {
        SCOPED_TRACE(skin.toStdString());
        manager.SetSkinName(skin);
        manager.SetActive(!skin.isEmpty());
        QApplication::processEvents();
        window->adjustSize();
        const QString base = skin.isEmpty() ? "standard" : FileName(skin);
        const QPixmap shot = window->grab();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QDir(RenderDir()).filePath(base + ".png")));
        menu.adjustSize();
        EXPECT_TRUE(menu.grab().save(QDir(RenderDir()).filePath(base + "-menu.png")));
    }
    manager.SetSkinName("Desert (internal)");
    manager.SetActive(true);
    manager.SetHueOffset(180);
    manager.SetSaturation(60);
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(RenderDir()).filePath("desert-hue180-sat60.png")));
    manager.SetActive(false);
}

} // namespace
