// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon: one 3x3 block of a Sudoku board on a navy tile,
// five digits given, the centre cell lit as the one being entered. The same
// list of shapes is written out as the scalable SVG and painted into the PNG
// renderings, so that they cannot drift apart. Run once; the files are kept
// in the tree:
//   orlo-sudoku-icon-art app/icons
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCanvas = 256; // the SVG's user units

struct Shape {
    QRectF Box;     // in canvas units
    double Radius;  // corner radius of the box
    QColor Fill;    // the box's colour
    QString Digit;  // drawn centred in the box, empty for none
    QColor Ink;     // colour of the digit
    QColor Outline; // border of the box; invalid for none
    double Stroke;  // border width
};

std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    const QColor navy(0x1F, 0x3A, 0x68);
    const QColor paper(0xF7, 0xF3, 0xE8);
    const QColor ink(0x1F, 0x3A, 0x68);
    const QColor amber(0xF2, 0xB1, 0x34);
    shapes.push_back({{8, 8, 240, 240}, 40, navy, {}, {}, QColor(0x13, 0x26, 0x48), 4});
    const char* const digits[9] = {"1", "", "4", "", "5", "", "7", "", "9"};
    constexpr double kCell = 64, kGap = 8, kStart = 24;
    for (int i = 0; i < 9; ++i) {
        const double left = kStart + (i % 3) * (kCell + kGap);
        const double top = kStart + (i / 3) * (kCell + kGap);
        const bool lit = i == 4;
        shapes.push_back({{left, top, kCell, kCell},
                          10,
                          lit ? amber : paper,
                          QString::fromLatin1(digits[i]),
                          lit ? navy : ink,
                          {},
                          0});
    }
    return shapes;
}

QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

bool WriteSvg(const QString& path, const std::vector<Shape>& shapes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kCanvas << "\" height=\""
        << kCanvas << "\" viewBox=\"0 0 " << kCanvas << ' ' << kCanvas << "\">\n"
        << "  <title>Orlo Sudoku</title>\n";
    for (const Shape& s : shapes) {
        out << "  <rect x=\"" << s.Box.x() << "\" y=\"" << s.Box.y() << "\" width=\""
            << s.Box.width() << "\" height=\"" << s.Box.height() << "\" rx=\"" << s.Radius
            << "\" fill=\"" << Hex(s.Fill) << '"';
        if (s.Outline.isValid())
            out << " stroke=\"" << Hex(s.Outline) << "\" stroke-width=\"" << s.Stroke << '"';
        out << "/>\n";
        if (!s.Digit.isEmpty())
            out << "  <text x=\"" << s.Box.center().x() << "\" y=\""
                << s.Box.center().y() + s.Box.height() * 0.26 << "\" font-family=\"Liberation "
                << "Serif, Times New Roman, serif\" font-weight=\"bold\" font-size=\""
                << s.Box.height() * 0.72 << "\" text-anchor=\"middle\" fill=\"" << Hex(s.Ink)
                << "\">" << s.Digit << "</text>\n";
    }
    out << "</svg>\n";
    return out.status() == QTextStream::Ok;
}

bool WritePng(const QString& path, const std::vector<Shape>& shapes, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(double(size) / kCanvas, double(size) / kCanvas);
    for (const Shape& s : shapes) {
        if (s.Outline.isValid())
            p.setPen(QPen(s.Outline, s.Stroke));
        else
            p.setPen(Qt::NoPen);
        p.setBrush(s.Fill);
        p.drawRoundedRect(s.Box, s.Radius, s.Radius);
        if (s.Digit.isEmpty())
            continue;
        QFont font(QStringLiteral("Liberation Serif"));
        font.setStyleHint(QFont::Serif);
        font.setBold(true);
        font.setPixelSize(int(s.Box.height() * 0.72));
        p.setFont(font);
        p.setPen(s.Ink);
        p.drawText(s.Box, Qt::AlignCenter, s.Digit);
    }
    p.end();
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const std::vector<Shape> shapes = Shapes();
    bool ok = WriteSvg(dir + QStringLiteral("/orlo-sudoku.svg"), shapes);
    for (int size : {48, 128, 256})
        ok = WritePng(dir + QStringLiteral("/orlo-sudoku-%1.png").arg(size), shapes, size) && ok;
    if (!ok) {
        std::fprintf(stderr, "could not write the icon files into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
