// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows work in QString; the settings file and the utility routines in
// Windows-1251 bytes. These two convert at that boundary.
#include <QString>
#include <string>
#include <string_view>

QString FromCp1251(std::string_view bytes);
std::string ToCp1251(const QString& text); // unmappable characters become "?"
