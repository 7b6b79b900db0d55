// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TFlatTabBar.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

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
    constexpr int kSmallest = 5, kMargin = 30;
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

QSize TFlatTabBar::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    size.setWidth(qMax(0, Width));
    return size;
}
