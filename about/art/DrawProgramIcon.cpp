// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the About box's picture: one 3x3 block of a Sudoku board on a warm
// paper background, a few digits given in ink, one digit being entered and
// one cell with pencil-mark notes. Run once; the JPEG is kept in the tree.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.jpg\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    constexpr int kSize = 290;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient paper(0, 0, kSize, kSize);
    paper.setColorAt(0, QColor(0xFB, 0xF3, 0xE0));
    paper.setColorAt(1, QColor(0xE9, 0xD6, 0xB0));
    p.fillRect(image.rect(), paper);

    // The block, slightly inset, with a soft shadow.
    const QRectF block(35, 35, 220, 220);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(block.translated(6, 6), 10, 10);
    p.setBrush(QColor(0xFF, 0xFD, 0xF6));
    p.drawRoundedRect(block, 10, 10);

    const double cell = block.width() / 3;
    // The cell being entered, tinted.
    const QRectF active(block.left() + cell, block.top() + 2 * cell, cell, cell);
    p.setBrush(QColor(0xC8, 0xDD, 0xF5));
    p.drawRect(active.adjusted(1, 1, -1, -1));

    p.setPen(QPen(QColor(0x9A, 0x8A, 0x70), 2));
    for (int i = 1; i < 3; ++i) {
        p.drawLine(QPointF(block.left() + i * cell, block.top() + 4),
                   QPointF(block.left() + i * cell, block.bottom() - 4));
        p.drawLine(QPointF(block.left() + 4, block.top() + i * cell),
                   QPointF(block.right() - 4, block.top() + i * cell));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3A, 0x2A, 0x60), 6));
    p.drawRoundedRect(block, 10, 10);

    QFont digits(QStringLiteral("DejaVu Serif"));
    digits.setPixelSize(52);
    digits.setBold(true);
    p.setFont(digits);
    struct Given {
        int x, y;
        const char* text;
        QColor color;
    };
    const Given given[] = {
        {0, 0, "5", QColor(0x2B, 0x1D, 0x4F)}, {2, 0, "3", QColor(0x2B, 0x1D, 0x4F)},
        {1, 1, "7", QColor(0x2B, 0x1D, 0x4F)}, {0, 2, "9", QColor(0x2B, 0x1D, 0x4F)},
        {2, 2, "1", QColor(0x2B, 0x1D, 0x4F)}, {1, 2, "8", QColor(0x1F, 0x5F, 0xB8)},
    };
    for (const Given& g : given) {
        p.setPen(g.color);
        p.drawText(QRectF(block.left() + g.x * cell, block.top() + g.y * cell, cell, cell),
                   Qt::AlignCenter, QString::fromLatin1(g.text));
    }

    // Pencil marks in the top middle cell.
    QFont notes(QStringLiteral("DejaVu Sans"));
    notes.setPixelSize(17);
    p.setFont(notes);
    p.setPen(QColor(0x8A, 0x5A, 0x2A));
    const QRectF marked(block.left() + cell, block.top(), cell, cell);
    const char* marks[] = {"2", "4", "6"};
    for (int i = 0; i < 3; ++i)
        p.drawText(QRectF(marked.left() + i * cell / 3, marked.top() + 4, cell / 3, cell / 3),
                   Qt::AlignCenter, QString::fromLatin1(marks[i]));

    // A pencil whose point rests on the entered digit's cell.
    p.save();
    p.translate(active.right() - 12, active.bottom() - 14);
    p.rotate(28);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2B, 0x1D, 0x4F));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(8, -3), QPointF(8, 3)}));
    p.setBrush(QColor(0xF0, 0xD0, 0xA0));
    p.drawPolygon(QPolygonF({QPointF(8, -3), QPointF(24, -9), QPointF(24, 9), QPointF(8, 3)}));
    p.setBrush(QColor(0xE8, 0xA0, 0x20));
    p.drawRect(QRectF(24, -9, 70, 18));
    p.setBrush(QColor(0xD9, 0x6A, 0x7A));
    p.drawRect(QRectF(94, -9, 14, 18));
    p.restore();
    p.end();

    return image.save(QString::fromLocal8Bit(argv[1]), "JPG", 90) ? 0 : 1;
}
