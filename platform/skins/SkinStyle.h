// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a skin's colour table into what Qt draws with: a palette for the
// "Fusion" style and an application style sheet for the controls whose shape
// the skin changes (rounded, shaded buttons, flat-button tabs, menus, edits).
#include "platform/skins/Skin.h"

#include <QHash>
#include <QPalette>
#include <QString>

// Blend of a and b: t = 0 gives a, t = 1 gives b.
QColor Mix(const QColor& a, const QColor& b, double t);

QPalette SkinPalette(const TSkin& skin);

// The values that the style sheet template (SkinStyle.qss) names with @name:
// every colour of the skin under its file key, the corner radii and border
// width, and the faces and edges mixed from them. imageDir: a folder where the
// small images the sheet refers to (the combo box arrow, the check mark) are
// found, or written by this call.
QHash<QString, QString> SkinSheetValues(const TSkin& skin, const QString& imageDir);

// The template with the skin's values in place.
QString SkinStyleSheet(const TSkin& skin, const QString& imageDir);
