// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a skin's colour table into what Qt draws with: a palette for the
// "Fusion" style and an application style sheet for the controls whose shape
// the skin changes (rounded, shaded buttons, flat-button tabs, menus, edits).
#include "platform/skins/Skin.h"

#include <QPalette>
#include <QString>

// Blend of a and b: t = 0 gives a, t = 1 gives b.
QColor Mix(const QColor& a, const QColor& b, double t);

QPalette SkinPalette(const TSkin& skin);

// imageDir: a folder where the style sheet may find (or this call writes) the
// small images it refers to, such as the combo box arrow and the check mark.
QString SkinStyleSheet(const TSkin& skin, const QString& imageDir);
