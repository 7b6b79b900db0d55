// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TsColorSelect.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionToolButton>

TsColorSelect::TsColorSelect(QWidget* parent) : QToolButton(parent) {
    setAccessibleName(QStringLiteral("Выбор цвета"));
    setFocusPolicy(Qt::StrongFocus);
    UpdateDescription();
    connect(this, &QToolButton::clicked, this, &TsColorSelect::PickColor);
}

QColor TsColorSelect::ToColor(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 TsColorSelect::FromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16;
}

void TsColorSelect::SetColorValue(quint32 value) {
    value &= 0x00FFFFFF;
    if (value == Value)
        return;
    Value = value;
    UpdateDescription();
    update();
}

QSize TsColorSelect::sizeHint() const {
    return QSize(23, 22);
}

void TsColorSelect::UpdateDescription() {
    setAccessibleDescription(Color().name(QColor::HexRgb).toUpper());
}

void TsColorSelect::PickColor() {
    // An instance rather than the static getColor, so that its modal loop is
    // the ordinary one that tests can drive.
    QColorDialog dialog(Color(), window());
    dialog.setWindowTitle(QStringLiteral("Выбор цвета"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor picked =
        dialog.selectedColor().isValid() ? dialog.selectedColor() : dialog.currentColor();
    Value = FromColor(picked);
    UpdateDescription();
    update();
    emit Change();
}

void TsColorSelect::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    // The swatch is painted in device-independent pixels with a cosmetic pen,
    // so it stays sharp at any device pixel ratio.
    QPainter painter(this);
    const int margin = qMax(4, qMin(width(), height()) / 5);
    QRectF swatch = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    if (isDown())
        swatch.translate(1, 1);
    QColor fill = Color();
    QColor edge = palette().color(QPalette::ButtonText);
    if (!isEnabled()) {
        fill.setAlpha(90);
        edge = palette().color(QPalette::Disabled, QPalette::ButtonText);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(swatch, fill);
    QPen pen(edge, 0);
    painter.setPen(pen);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
