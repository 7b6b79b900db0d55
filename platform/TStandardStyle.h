// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's style: the style that Qt chose for the desktop, with the
// icon of a menu bar's extension button (the chevron for commands that find
// no room) read as the program's own icons are, by ReadIcon. The style's own
// way asks every image plugin installed whether it reads PNG, which loads
// them all and a JPEG library with them before the main window is painted.
#include <QIcon>
#include <QProxyStyle>
#include <QStringList>

class TStandardStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes `base` over (the style the application had).
    explicit TStandardStyle(QStyle* base);
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Wraps the application's style in a TStandardStyle (once).
void InstallStandardStyle();

// The name of a style, seen through a TStandardStyle ("fusion", "windows" …).
QString BaseStyleName(const QStyle* style);

// An icon of the given PNG files (one per size), each read by Qt's own PNG
// reader alone; a file that does not read is left out.
QIcon ReadIcon(const QStringList& files);
