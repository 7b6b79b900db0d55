// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Text.h"

#include "util/cp1251.h"

QString FromCp1251(std::string_view bytes) {
    const std::string utf8 = Cp1251ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1251(const QString& text) {
    return Utf8ToCp1251(text.toUtf8().toStdString());
}
