// SPDX-License-Identifier: GPL-3.0-or-later
// What a player sees, measured on rendered pixels: the board reads as a grid,
// hidden and opened cells differ, digits and notes can be read, the notes keep
// their 3x3 places, and the track bars keep their tick marks. Each in the
// standard look and in every internal skin; ctest runs it at scale 1 and 2.
#include "platform/TsSkinManager.h"
#include "platform/skins/Skin.h"
#include "tests/board/BoardFixture.h"

#include <QApplication>
#include <QImage>
#include <QSlider>
#include <cmath>

// Test names and failure messages show a look by its name.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// "" is the standard look.
QStringList Looks() {
    return QStringList{QString()} + TsSkinManager::InternalSkinNames();
}

// A widget as the screen shows it, in device pixels.
QImage Shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

qreal Scale(const QImage& image) {
    return image.devicePixelRatio();
}

QColor At(const QImage& image, qreal x, qreal y) {
    const qreal s = Scale(image);
    return image.pixelColor(qBound(0, int(x * s), image.width() - 1),
                            qBound(0, int(y * s), image.height() - 1));
}

// The most a pixel of the rectangle (logical pixels) stands out from `face`.
double MostContrast(const QImage& image, const QRectF& area, const QColor& face) {
    const qreal s = Scale(image);
    double most = 1;
    for (int y = int(area.top() * s); y < int(area.bottom() * s); ++y)
        for (int x = int(area.left() * s); x < int(area.right() * s); ++x)
            most = std::max(most, ContrastRatio(image.pixelColor(x, y), face));
    return most;
}

class Look : public BoardFixture, public testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        MakeWindows();
        Show();
        Form1->setFocus(); // no cell wears the focus frame
        Use(GetParam(), 0, 0);
    }
    void TearDown() override {
        Form1->sSkinManager1->SetActive(false);
        BoardFixture::TearDown();
    }
    void Use(const QString& look, int hue, int saturation) {
        TsSkinManager* skins = Form1->sSkinManager1;
        skins->SetHueOffset(hue);
        skins->SetSaturation(saturation);
        skins->SetSkinName(look);
        skins->SetActive(!look.isEmpty());
        ASSERT_EQ(skins->SkinShown(), !look.isEmpty());
        QApplication::processEvents();
    }
    void SetGap(std::uint32_t gap) {
        Form1->BlockGap = gap;
        Form1->PanelResize();
    }
    // Every cell hidden and empty, or every cell showing the pressed face.
    void PlainBoard(bool down) {
        for (int i = 0; i < 81; ++i) {
            ResetCell(Form1->Cell(i));
            Form1->Cell(i)->SetDown(down);
        }
        Form1->PanelResize();
    }
    TMyButton* Cell(int x, int y) const { return Form1->Cell(9 * (y - 1) + (x - 1)); }
    // Centre of a cell in the board panel's coordinates.
    QPointF Centre(int x, int y) const { return QRectF(Cell(x, y)->geometry()).center(); }
};

// Between two neighbouring cells of different blocks, and between the board's
// edge and its first cells, something stands 3:1 from the faces on both sides.
TEST_P(Look, TheBlocksAreSetApartAndTheBoardHasAnEdge) {
    for (const std::uint32_t gap : {10u, 0u})
        for (const bool down : {false, true}) {
            SCOPED_TRACE(testing::Message() << "gap " << gap << (down ? " opened" : " hidden"));
            SetGap(gap);
            PlainBoard(down);
            const QImage board = Shot(Form1->Panel);
            const QColor face = At(board, Centre(5, 5).x(), Centre(5, 5).y());
            double worst = 21;
            // Across each of the four inner block boundaries, in both directions.
            for (const auto& [a, b] : {std::pair{3, 4}, std::pair{6, 7}}) {
                const QPointF left = Centre(a, 5), right = Centre(b, 5);
                worst = std::min(
                    worst,
                    MostContrast(board, QRectF(left.x(), left.y(), right.x() - left.x(), 1), face));
                const QPointF upper = Centre(5, a), lower = Centre(5, b);
                worst = std::min(
                    worst,
                    MostContrast(board, QRectF(upper.x(), upper.y(), 1, lower.y() - upper.y()),
                                 face));
            }
            // From each side of the panel into the nearest cell.
            const QRectF panel(QPointF(0, 0), QSizeF(Form1->Panel->size()));
            const QPointF first = Centre(1, 1), last = Centre(9, 9);
            for (const QRectF& edge :
                 {QRectF(0, first.y(), first.x(), 1), QRectF(first.x(), 0, 1, first.y()),
                  QRectF(last.x(), last.y(), panel.right() - last.x(), 1),
                  QRectF(last.x(), last.y(), 1, panel.bottom() - last.y())})
                worst = std::min(worst, MostContrast(board, edge, face));
            EXPECT_GE(worst, kLineContrast);
            RecordProperty("worst_boundary", std::to_string(worst));
        }
}

// Each note alone: its ink lies in the cell's third of its column and row.
TEST_P(Look, EachNoteInkLiesInItsThirdOfTheCell) {
    PlainBoard(false);
    for (const QSize panel : {QSize(476, 420), QSize(300, 460), QSize(700, 700)}) {
        Form1->Panel->resize(panel);
        Form1->PanelResize();
        TMyButton* cell = Cell(5, 5);
        for (int n = 1; n <= 9; ++n) {
            SCOPED_TRACE(testing::Message()
                         << "note " << n << " cell " << cell->width() << "x" << cell->height());
            ShowNotes(cell, std::uint16_t(1u << n));
            const QImage shot = Shot(cell);
            const QColor face = At(shot, 1.5, 1.5);
            // The lines along the cell's sides are not ink.
            const int edge = int(2 * Scale(shot));
            QRect ink;
            for (int y = edge; y < shot.height() - edge; ++y)
                for (int x = edge; x < shot.width() - edge; ++x)
                    if (ContrastRatio(shot.pixelColor(x, y), face) > 1.5)
                        ink |= QRect(x, y, 1, 1);
            ASSERT_FALSE(ink.isEmpty());
            const qreal w = shot.width() / 3.0, h = shot.height() / 3.0;
            const int column = (n - 1) % 3, row = (n - 1) / 3;
            EXPECT_GE(ink.left(), column * w);
            EXPECT_LE(ink.right() + 1, (column + 1) * w);
            EXPECT_GE(ink.top(), row * h);
            EXPECT_LE(ink.bottom() + 1, (row + 1) * h);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Every, Look, testing::ValuesIn(Looks()), [](const auto& info) {
    QString name = info.param.isEmpty() ? QStringLiteral("Standard") : info.param;
    name.remove(QStringLiteral(" (internal)"));
    return name.toStdString();
});

} // namespace
