// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A page control whose tabs are flat buttons.
#include "platform/TFlatTabBar.h"

#include <QTabWidget>

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);
    TFlatTabBar* Tabs() const { return Bar; }

private:
    TFlatTabBar* Bar;
};
