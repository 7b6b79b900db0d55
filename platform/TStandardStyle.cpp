// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TStandardStyle.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

TStandardStyle::TStandardStyle(QStyle* base) : QProxyStyle(base) {}

QIcon TStandardStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                   const QWidget* widget) const {
    // Qt's own pictures for these buttons, as its common style names them.
    const QString images = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
    const bool rightToLeft = widget ? widget->isRightToLeft() : QGuiApplication::isRightToLeft();
    QStringList files;
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        const QString stem =
            rightToLeft ? QStringLiteral("toolbar-ext-h-rtl-") : QStringLiteral("toolbar-ext-h-");
        for (const char* size : {"8", "16", "32"})
            files << images + stem + QLatin1String(size) + QStringLiteral(".png");
    } else if (icon == SP_ToolBarVerticalExtensionButton) {
        for (const char* size : {"5", "10", "20"})
            files << images + QStringLiteral("toolbar-ext-v-") + QLatin1String(size) +
                         QStringLiteral(".png");
    }
    if (!files.isEmpty()) {
        QIcon read = ReadIcon(files);
        if (!read.isNull())
            return read;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void InstallStandardStyle() {
    if (!qobject_cast<TStandardStyle*>(QApplication::style()))
        QApplication::setStyle(new TStandardStyle(QApplication::style()));
}

QString BaseStyleName(const QStyle* style) {
    if (const auto* proxy = qobject_cast<const TStandardStyle*>(style))
        style = proxy->baseStyle();
    return style ? style->name() : QString();
}

QIcon ReadIcon(const QStringList& files) {
    QIcon icon;
    for (const QString& file : files) {
        QImageReader reader(file, "png");
        // With the format given and detection off, no plugin is asked.
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
