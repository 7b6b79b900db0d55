// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TFlatTabBar.h"

#include "platform/TsSkinManager.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

void TFlatTabBar::SetTabWidth(int width) {
    Width = width;
    // A narrow picker gets a smaller tab font, so that the captions still fit.
    // The size is worked out from one measurement at the program's size, so
    // that only the face in use is loaded (each size costs a font engine).
    const auto widest = [this](const QFont& font) {
        const QFontMetrics metrics(font);
        int most = 0;
        for (int i = 0; i < count(); ++i)
            most = qMax(most, metrics.horizontalAdvance(tabText(i)));
        return most;
    };
    constexpr int kSmallest = 5, kMargin = 2 * kPadding + 2;
    QFont font = QApplication::font(this);
    const int wide = widest(font);
    if (wide + kMargin > width && font.pointSize() > kSmallest) {
        int size = qMax(kSmallest, font.pointSize() * qMax(0, width - kMargin) / qMax(1, wide));
        font.setPointSize(size);
        // Advances do not scale exactly with the size.
        while (size > kSmallest && widest(font) + kMargin > width)
            font.setPointSize(--size);
    }
    // The bar lays its tabs out again only when its font or style changes: a
    // new width with the same font must do the same, or the tabs keep the
    // width of the size before.
    setFont(font);
    QEvent relayout(QEvent::FontChange);
    QCoreApplication::sendEvent(this, &relayout);
}

void TFlatTabBar::paintEvent(QPaintEvent*) {
    // Each tab is a flat button: the caption alone on the window, a face
    // under the mouse, and the current page's tab pressed in the selection
    // colour.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TsSkinManager* skins = TsSkinManager::Current();
    const qreal radius = skins ? skins->Radius() : 3;
    const int hovered = underMouse() ? tabAt(mapFromGlobal(QCursor::pos())) : -1;
    for (int i = 0; i < count(); ++i) {
        const QRectF face = QRectF(tabRect(i)).adjusted(1.5, 1.5, -1.5, -1.5);
        QColor text = palette().color(QPalette::WindowText);
        if (i == currentIndex()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette().color(QPalette::Highlight));
            painter.drawRoundedRect(face, radius, radius);
            text = palette().color(QPalette::HighlightedText);
        } else if (i == hovered) {
            painter.setPen(QPen(palette().color(QPalette::Mid), 1));
            painter.setBrush(palette().color(QPalette::Button));
            painter.drawRoundedRect(face, radius, radius);
            text = palette().color(QPalette::ButtonText);
        }
        if (i == currentIndex() && hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(face.adjusted(2, 2, -2, -2), radius, radius);
        }
        if (!isTabEnabled(i))
            text = palette().color(QPalette::Disabled, QPalette::WindowText);
        painter.setPen(text);
        painter.drawText(tabRect(i).adjusted(kPadding, 0, -kPadding, 0), Qt::AlignCenter,
                         tabText(i));
    }
}

QSize TFlatTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    size.setWidth(qMax(0, Width));
    return size;
}
