// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/skins/SkinStyle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <functional>

QColor Mix(const QColor& a, const QColor& b, double t) {
    const auto mix = [t](int x, int y) { return qBound(0, int(x + (y - x) * t + 0.5), 255); };
    const QColor p = a.toRgb(), q = b.toRgb();
    return QColor(mix(p.red(), q.red()), mix(p.green(), q.green()), mix(p.blue(), q.blue()));
}

namespace {

// Perceived lightness 0..255, to tell dark skins from light ones.
int Luma(const QColor& c) {
    return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000;
}

QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// A face shaded from top to bottom; strength 0..100 sets how far the two ends
// move from the colour itself.
QString Shade(const QColor& c, int strength, bool pressed = false) {
    const double g = strength / 100.0;
    QColor top = Mix(c, Qt::white, 0.40 * g);
    QColor bottom = Mix(c, Qt::black, 0.16 * g);
    if (pressed)
        std::swap(top, bottom);
    if (strength == 0)
        return Hex(c);
    return QStringLiteral(
               "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.5 %2, stop:1 %3)")
        .arg(Hex(top), Hex(Mix(top, bottom, 0.55)), Hex(bottom));
}

// Writes a small image at 1x, 2x and 3x (name.png, name@2x.png, name@3x.png)
// unless it is there already; returns the 1x path with forward slashes.
QString Image(const QString& dir, const QString& name, QSize size,
              const std::function<void(QPainter&, QSizeF)>& draw) {
    const QString base = QDir(dir).filePath(name);
    for (int scale = 1; scale <= 3; ++scale) {
        const QString path =
            scale == 1 ? base + ".png" : base + QStringLiteral("@%1x.png").arg(scale);
        if (QFileInfo::exists(path))
            continue;
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            draw(painter, QSizeF(size));
        }
        image.save(path);
    }
    return QDir::fromNativeSeparators(base + ".png");
}

QString ArrowImage(const QString& dir, const QColor& color) {
    return Image(dir, "arrow-" + Hex(color).mid(1), QSize(9, 6), [color](QPainter& p, QSizeF s) {
        QPainterPath path;
        path.moveTo(0.5, 0.8);
        path.lineTo(s.width() - 0.5, 0.8);
        path.lineTo(s.width() / 2, s.height() - 0.5);
        path.closeSubpath();
        p.fillPath(path, color);
    });
}

QString CheckImage(const QString& dir, const QColor& color) {
    return Image(dir, "check-" + Hex(color).mid(1), QSize(11, 11), [color](QPainter& p, QSizeF) {
        QPen pen(color, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({{2.0, 5.8}, {4.6, 8.4}, {9.2, 2.8}}));
    });
}

} // namespace

QPalette SkinPalette(const TSkin& s) {
    const bool dark = Luma(s[scWindow]) < 110;
    const QColor light = Mix(s[scButton], Qt::white, dark ? 0.25 : 0.6);
    const QColor mid = Mix(s[scButton], s[scBorder], 0.6);
    const QColor shadow = Mix(s[scBorder], Qt::black, 0.45);

    QPalette p;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, s[scWindow]);
        p.setColor(group, QPalette::WindowText, s[scWindowText]);
        p.setColor(group, QPalette::Base, s[scBase]);
        p.setColor(group, QPalette::AlternateBase, Mix(s[scBase], s[scWindow], 0.5));
        p.setColor(group, QPalette::Text, s[scText]);
        p.setColor(group, QPalette::PlaceholderText, Mix(s[scText], s[scBase], 0.5));
        p.setColor(group, QPalette::Button, s[scButton]);
        p.setColor(group, QPalette::ButtonText, s[scButtonText]);
        p.setColor(group, QPalette::BrightText, s[scAccent]);
        p.setColor(group, QPalette::Light, light);
        p.setColor(group, QPalette::Midlight, Mix(s[scButton], light, 0.5));
        p.setColor(group, QPalette::Mid, mid);
        p.setColor(group, QPalette::Dark, s[scBorder]);
        p.setColor(group, QPalette::Shadow, shadow);
        p.setColor(group, QPalette::Highlight, s[scHighlight]);
        p.setColor(group, QPalette::HighlightedText, s[scHighlightText]);
        p.setColor(group, QPalette::ToolTipBase, s[scToolTip]);
        p.setColor(group, QPalette::ToolTipText, s[scToolTipText]);
        p.setColor(group, QPalette::Link, dark ? s[scAccent] : s[scHighlight]);
        p.setColor(group, QPalette::LinkVisited, Mix(s[scHighlight], s[scText], 0.35));
    }
    const auto dim = [&](QPalette::ColorRole role, const QColor& over) {
        p.setColor(QPalette::Disabled, role, Mix(p.color(QPalette::Active, role), over, 0.55));
    };
    dim(QPalette::WindowText, s[scWindow]);
    dim(QPalette::Text, s[scBase]);
    dim(QPalette::ButtonText, s[scButton]);
    dim(QPalette::Highlight, s[scWindow]);
    p.setColor(QPalette::Disabled, QPalette::Base, Mix(s[scBase], s[scWindow], 0.6));
    return p;
}

QHash<QString, QString> SkinSheetValues(const TSkin& s, const QString& imageDir) {
    const int r = s.Radius;
    const int g = s.Gradient;
    const auto face = [g](const QColor& c, bool pressed = false) { return Shade(c, g, pressed); };
    const auto px = [](int n) { return QString::number(n) + QStringLiteral("px"); };
    const QColor hoverFace = Mix(s[scButton], s[scAccent], 0.18);
    const QColor checkedEdge = Mix(s[scHighlight], Qt::black, 0.25);

    QHash<QString, QString> v;
    for (int c = 0; c < scColorCount; ++c)
        v.insert(QString::fromLatin1(SkinColorKey(TSkinColor(c)).data(),
                                     qsizetype(SkinColorKey(TSkinColor(c)).size())),
                 Hex(s.Colors[c]));
    v.insert("radius", px(r));
    v.insert("radius-small", px(qMin(r, 4)));
    v.insert("radius-edit", px(qMin(r, 6)));
    v.insert("radius-check", px(qMin(r, 3)));
    v.insert("radius-arrow", px(qMax(0, qMin(r, 6) - 1)));
    v.insert("border-width", px(s.BorderWidth));

    v.insert("button-face", face(s[scButton]));
    v.insert("hover-face", face(hoverFace));
    v.insert("pressed-face", face(Mix(s[scButton], s[scBorder], 0.3), true));
    v.insert("checked-face", face(s[scHighlight], true));
    v.insert("checked-hover-face", face(Mix(s[scHighlight], s[scAccent], 0.3), true));
    v.insert("checked-edge", Hex(checkedEdge));
    v.insert("check-edge", Hex(CheckBoxEdge(s)));
    v.insert("highlight-face", face(s[scHighlight]));
    v.insert("menu-face", Shade(s[scMenu], g / 2));
    v.insert("menu-edge", Hex(Mix(s[scMenu], s[scBorder], 0.6)));
    v.insert("menu-disabled", Hex(Mix(s[scMenuText], s[scMenu], 0.55)));
    v.insert("menu-separator", Hex(Mix(s[scBorder], s[scMenu], 0.4)));
    v.insert("pane-border", Hex(Mix(s[scBorder], s[scWindow], 0.35)));
    v.insert("drop-down-edge", Hex(Mix(s[scBorder], s[scBase], 0.4)));

    v.insert("disabled-text", Hex(Mix(s[scButtonText], s[scButton], 0.55)));
    v.insert("disabled-face", Hex(Mix(s[scButton], s[scWindow], 0.5)));
    v.insert("disabled-border", Hex(Mix(s[scBorder], s[scWindow], 0.5)));
    v.insert("edit-disabled-text", Hex(Mix(s[scText], s[scBase], 0.55)));
    v.insert("edit-disabled-base", Hex(Mix(s[scBase], s[scWindow], 0.6)));
    v.insert("windowtext-disabled", Hex(Mix(s[scWindowText], s[scWindow], 0.55)));
    v.insert("checked-disabled", Hex(Mix(s[scHighlight], s[scWindow], 0.5)));

    v.insert("arrow", ArrowImage(imageDir, s[scText]));
    v.insert("arrow-off", ArrowImage(imageDir, Mix(s[scText], s[scBase], 0.55)));
    v.insert("check", CheckImage(imageDir, s[scHighlightText]));
    v.insert("check-off", CheckImage(imageDir, Mix(s[scHighlightText], s[scHighlight], 0.5)));
    return v;
}

QString SkinStyleSheet(const TSkin& skin, const QString& imageDir) {
    Q_INIT_RESOURCE(skins);
    static const QString sheet = [] {
        QFile file(QStringLiteral(":/skins/SkinStyle.qss"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }();
    const QHash<QString, QString> values = SkinSheetValues(skin, imageDir);
    static const QRegularExpression name(QStringLiteral("@([a-z][a-z-]*)"));
    QString out;
    out.reserve(sheet.size() + sheet.size() / 4);
    qsizetype done = 0;
    for (auto it = name.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sheet).mid(done, m.capturedStart() - done);
        out += values.value(m.captured(1), m.captured(0));
        done = m.capturedEnd();
    }
    out += QStringView(sheet).mid(done);
    return out;
}
