// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour selector button: shows its colour as a swatch; a click opens a colour
// dialog preset with that colour, and only when the dialog is accepted does
// the button take the new colour and emit Change(). Setting the colour from
// code is silent.
#include <QColor>
#include <QToolButton>

class TsColorSelect : public QToolButton {
    Q_OBJECT
public:
    explicit TsColorSelect(QWidget* parent = nullptr);

    // The colour as 0x00BBGGRR (red in the lowest byte). Only the low 24 bits
    // are kept. Emits nothing.
    quint32 ColorValue() const { return Value; }
    void SetColorValue(quint32 value);

    QColor Color() const { return ToColor(Value); }
    static QColor ToColor(quint32 value);
    static quint32 FromColor(const QColor& color);

    QSize sizeHint() const override;

signals:
    // The player confirmed a colour in the dialog.
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PickColor();
    void UpdateDescription();

    quint32 Value = 0;
};
