// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tabs drawn as flat buttons of a settable width.
#include <QTabBar>

class TFlatTabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
    // Room kept free on either side of a tab's caption.
    static constexpr int kPadding = 4;
    void SetTabWidth(int width);
    int TabWidth() const { return Width; }

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    int Width = 49;
};
