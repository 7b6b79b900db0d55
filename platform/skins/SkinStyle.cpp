// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/skins/SkinStyle.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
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

QString SkinStyleSheet(const TSkin& s, const QString& imageDir) {
    const int r = s.Radius;
    const int bw = s.BorderWidth;
    const int g = s.Gradient;
    const QColor disabledText = Mix(s[scButtonText], s[scButton], 0.55);
    const QColor hoverFace = Mix(s[scButton], s[scAccent], 0.18);
    const QColor checkedEdge = Mix(s[scHighlight], Qt::black, 0.25);
    const QColor groove = Mix(s[scBorder], s[scWindow], 0.45);
    const QString arrow = ArrowImage(imageDir, s[scText]);
    const QString arrowOff = ArrowImage(imageDir, Mix(s[scText], s[scBase], 0.55));
    const QString check = CheckImage(imageDir, s[scHighlightText]);
    const QString checkOff = CheckImage(imageDir, Mix(s[scHighlightText], s[scHighlight], 0.5));

    QString css;
    const auto rule = [&css](const QString& selector, const QString& body) {
        css += selector + " {\n" + body + "}\n";
    };
    const auto face = [&](const QColor& c, bool pressed = false) { return Shade(c, g, pressed); };

    rule("QToolTip", QStringLiteral("color: %1; background-color: %2; border: 1px solid %3;"
                                    " border-radius: %4px; padding: 3px 5px;\n")
                         .arg(Hex(s[scToolTipText]), Hex(s[scToolTip]), Hex(s[scBorder]))
                         .arg(qMin(r, 4)));

    // Menu bar and menus.
    rule("QMenuBar", QStringLiteral("color: %1; background: %2; border-bottom: 1px solid %3;"
                                    " padding: 1px;\n")
                         .arg(Hex(s[scMenuText]), Shade(s[scMenu], g / 2),
                              Hex(Mix(s[scMenu], s[scBorder], 0.6))));
    rule("QMenuBar::item", QStringLiteral("background: transparent; padding: 3px 9px;"
                                          " border-radius: %1px;\n")
                               .arg(qMin(r, 4)));
    rule("QMenuBar::item:selected, QMenuBar::item:pressed",
         QStringLiteral("color: %1; background: %2;\n")
             .arg(Hex(s[scHighlightText]), face(s[scHighlight])));
    rule("QMenu", QStringLiteral("color: %1; background-color: %2; border: 1px solid %3;"
                                 " padding: 3px;\n")
                      .arg(Hex(s[scMenuText]), Hex(s[scMenu]), Hex(s[scBorder])));
    rule("QMenu::item",
         QStringLiteral("padding: 4px 24px 4px 20px; border-radius: %1px;\n").arg(qMin(r, 4)));
    rule("QMenu::item:selected", QStringLiteral("color: %1; background: %2;\n")
                                     .arg(Hex(s[scHighlightText]), face(s[scHighlight])));
    rule("QMenu::item:disabled",
         QStringLiteral("color: %1;\n").arg(Hex(Mix(s[scMenuText], s[scMenu], 0.55))));
    rule("QMenu::separator", QStringLiteral("height: 1px; background: %1; margin: 3px 6px;\n")
                                 .arg(Hex(Mix(s[scBorder], s[scMenu], 0.4))));

    // Push buttons and tool buttons share one look; a checked tool button (the
    // picker's note buttons) wears the selection colour.
    const QString buttons = "QPushButton, QToolButton";
    rule(buttons, QStringLiteral("color: %1; background: %2; border: %3px solid %4;"
                                 " border-radius: %5px;\n")
                      .arg(Hex(s[scButtonText]), face(s[scButton]))
                      .arg(bw)
                      .arg(Hex(s[scBorder]))
                      .arg(r));
    rule("QPushButton", QStringLiteral("padding: 2px 10px; min-height: 15px;\n"));
    rule("QToolButton", QStringLiteral("padding: 1px;\n"));
    rule("QPushButton:focus, QPushButton:default",
         QStringLiteral("border-color: %1;\n").arg(Hex(s[scHighlight])));
    rule("QPushButton:hover, QToolButton:hover",
         QStringLiteral("background: %1; border-color: %2;\n")
             .arg(face(hoverFace), Hex(s[scAccent])));
    rule("QPushButton:pressed, QToolButton:pressed",
         QStringLiteral("background: %1; border-color: %2;\n")
             .arg(face(Mix(s[scButton], s[scBorder], 0.3), true), Hex(s[scBorder])));
    rule("QToolButton:checked",
         QStringLiteral("color: %1; background: %2; border-color: %3;\n")
             .arg(Hex(s[scHighlightText]), face(s[scHighlight], true), Hex(checkedEdge)));
    rule("QToolButton:checked:hover",
         QStringLiteral("background: %1; border-color: %2;\n")
             .arg(face(Mix(s[scHighlight], s[scAccent], 0.3), true), Hex(s[scAccent])));
    rule("QPushButton:disabled, QToolButton:disabled",
         QStringLiteral("color: %1; background: %2; border-color: %3;\n")
             .arg(Hex(disabledText), Hex(Mix(s[scButton], s[scWindow], 0.5)),
                  Hex(Mix(s[scBorder], s[scWindow], 0.5))));
    rule("QToolButton[autoRaise=\"true\"]",
         QStringLiteral("background: transparent; border-color: transparent;\n"));
    rule("QToolButton[autoRaise=\"true\"]:hover",
         QStringLiteral("background: %1; border-color: %2;\n")
             .arg(face(hoverFace), Hex(s[scAccent])));

    // Tabs are drawn as a row of flat buttons above a plain page.
    rule("QTabWidget::pane", QStringLiteral("border: %1px solid %2; border-radius: %3px;"
                                            " background: %4; top: -1px;\n")
                                 .arg(bw)
                                 .arg(Hex(Mix(s[scBorder], s[scWindow], 0.35)))
                                 .arg(r)
                                 .arg(Hex(s[scWindow])));
    rule("QTabWidget::tab-bar", QStringLiteral("left: 2px;\n"));
    rule("QTabBar::tab", QStringLiteral("color: %1; background: %2; border: %3px solid %4;"
                                        " border-radius: %5px; padding: 3px 12px;"
                                        " margin: 0px 3px 3px 0px;\n")
                             .arg(Hex(s[scButtonText]), Hex(Mix(s[scButton], s[scWindow], 0.5)))
                             .arg(bw)
                             .arg(Hex(Mix(s[scBorder], s[scWindow], 0.3)))
                             .arg(r));
    rule("QTabBar::tab:hover", QStringLiteral("background: %1; border-color: %2;\n")
                                   .arg(Hex(hoverFace), Hex(s[scAccent])));
    rule("QTabBar::tab:selected",
         QStringLiteral("color: %1; background: %2; border-color: %3;\n")
             .arg(Hex(s[scHighlightText]), face(s[scHighlight]), Hex(checkedEdge)));
    rule("QTabBar::tab:disabled", QStringLiteral("color: %1;\n").arg(Hex(disabledText)));

    // Edits, memos and the combo box.
    rule("QLineEdit, QPlainTextEdit, QTextEdit, QComboBox",
         QStringLiteral("color: %1; background-color: %2; border: %3px solid %4;"
                        " border-radius: %5px; selection-color: %6;"
                        " selection-background-color: %7;\n")
             .arg(Hex(s[scText]), Hex(s[scBase]))
             .arg(bw)
             .arg(Hex(s[scBorder]))
             .arg(qMin(r, 6))
             .arg(Hex(s[scHighlightText]), Hex(s[scHighlight])));
    rule("QLineEdit, QComboBox", QStringLiteral("padding: 1px 4px;\n"));
    rule("QLineEdit:hover, QPlainTextEdit:hover, QTextEdit:hover, QComboBox:hover",
         QStringLiteral("border-color: %1;\n").arg(Hex(s[scAccent])));
    rule("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus",
         QStringLiteral("border-color: %1;\n").arg(Hex(s[scHighlight])));
    rule("QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QComboBox:disabled",
         QStringLiteral("color: %1; background-color: %2; border-color: %3;\n")
             .arg(Hex(Mix(s[scText], s[scBase], 0.55)), Hex(Mix(s[scBase], s[scWindow], 0.6)),
                  Hex(Mix(s[scBorder], s[scWindow], 0.5))));
    rule("QComboBox::drop-down",
         QStringLiteral("subcontrol-origin: padding; subcontrol-position: top right; width: 16px;"
                        " border-left: 1px solid %1; background: %2;"
                        " border-top-right-radius: %3px; border-bottom-right-radius: %3px;\n")
             .arg(Hex(Mix(s[scBorder], s[scBase], 0.4)), face(s[scButton]))
             .arg(qMax(0, qMin(r, 6) - 1)));
    rule("QComboBox::down-arrow",
         QStringLiteral("image: url(%1); width: 9px; height: 6px;\n").arg(arrow));
    rule("QComboBox::down-arrow:disabled", QStringLiteral("image: url(%1);\n").arg(arrowOff));
    rule("QComboBox QAbstractItemView",
         QStringLiteral("color: %1; background-color: %2; border: 1px solid %3; outline: 0px;"
                        " selection-color: %4; selection-background-color: %5;\n")
             .arg(Hex(s[scText]), Hex(s[scBase]), Hex(s[scBorder]), Hex(s[scHighlightText]),
                  Hex(s[scHighlight])));

    // Check boxes.
    rule("QCheckBox", QStringLiteral("color: %1; spacing: 5px;\n").arg(Hex(s[scWindowText])));
    rule("QCheckBox:disabled",
         QStringLiteral("color: %1;\n").arg(Hex(Mix(s[scWindowText], s[scWindow], 0.55))));
    rule("QCheckBox::indicator",
         QStringLiteral("width: 13px; height: 13px; border: %1px solid %2; border-radius: %3px;"
                        " background: %4;\n")
             .arg(bw)
             .arg(Hex(s[scBorder]))
             .arg(qMin(r, 3))
             .arg(Hex(s[scBase])));
    rule("QCheckBox::indicator:hover", QStringLiteral("border-color: %1;\n").arg(Hex(s[scAccent])));
    rule("QCheckBox::indicator:checked",
         QStringLiteral("background: %1; border-color: %2; image: url(%3);\n")
             .arg(face(s[scHighlight]), Hex(checkedEdge), check));
    rule("QCheckBox::indicator:disabled",
         QStringLiteral("background: %1; border-color: %2;\n")
             .arg(Hex(Mix(s[scBase], s[scWindow], 0.6)), Hex(Mix(s[scBorder], s[scWindow], 0.5))));
    rule("QCheckBox::indicator:checked:disabled",
         QStringLiteral("background: %1; image: url(%2);\n")
             .arg(Hex(Mix(s[scHighlight], s[scWindow], 0.5)), checkOff));

    // Track bars.
    rule("QSlider::groove:horizontal",
         QStringLiteral("height: 4px; background: %1; border-radius: 2px; margin: 0px 7px;\n")
             .arg(Hex(groove)));
    rule("QSlider::sub-page:horizontal",
         QStringLiteral("background: %1; border-radius: 2px; margin: 0px 0px 0px 7px;\n")
             .arg(Hex(s[scHighlight])));
    rule("QSlider::handle:horizontal",
         QStringLiteral("width: 13px; margin: -6px -7px; border: 1px solid %1;"
                        " border-radius: 7px; background: %2;\n")
             .arg(Hex(s[scBorder]), face(s[scButton])));
    rule("QSlider::handle:horizontal:hover", QStringLiteral("border-color: %1; background: %2;\n")
                                                 .arg(Hex(s[scAccent]), face(hoverFace)));
    rule("QSlider::sub-page:horizontal:disabled",
         QStringLiteral("background: %1;\n").arg(Hex(Mix(s[scHighlight], s[scWindow], 0.55))));

    // Group boxes.
    rule("QGroupBox", QStringLiteral("color: %1; border: 1px solid %2; border-radius: %3px;"
                                     " margin-top: 8px; padding-top: 4px;\n")
                          .arg(Hex(s[scWindowText]), Hex(Mix(s[scBorder], s[scWindow], 0.3)))
                          .arg(r));
    rule("QGroupBox::title",
         QStringLiteral("subcontrol-origin: margin; left: 8px; padding: 0px 3px;\n"));
    return css;
}
