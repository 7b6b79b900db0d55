// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TPageControl.h"

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent), Bar(new TFlatTabBar(this)) {
    Bar->setExpanding(false);
    Bar->setDrawBase(false);
    setTabBar(Bar);
    setDocumentMode(true);
}
