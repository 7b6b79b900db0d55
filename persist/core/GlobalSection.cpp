// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/core/GlobalSection.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view Section = "global";

// The keys of a window are named after it: <form>_width, <form>_left, ...
std::string Key(std::string_view form, std::string_view what) {
    std::string key(form);
    key += '_';
    key += what;
    return key;
}

void WriteSize(TIniText& ini, std::string_view form, const TGlobalSection::TSize& size) {
    ini.WriteInteger(Section, Key(form, "width"), size.Width);
    ini.WriteInteger(Section, Key(form, "height"), size.Height);
}

void WritePlace(TIniText& ini, std::string_view form, const TGlobalSection::TPlace& place) {
    ini.WriteInteger(Section, Key(form, "left"), place.Left);
    ini.WriteInteger(Section, Key(form, "top"), place.Top);
}

} // namespace

void WriteGlobalSection(TIniText& ini, const TGlobalSection& global) {
    if (const auto& play = global.Play) {
        ini.WriteInteger(Section, "difficult", play->Difficulty);
        ini.WriteBool(Section, "trening", play->Training);
    }
    if (const auto& sizes = global.Sizes) {
        WriteSize(ini, "form", sizes->Main);
        WriteSize(ini, "setform", sizes->Picker);
        WriteSize(ini, "recform", sizes->Records);
    }
    if (const auto& places = global.Places) {
        WritePlace(ini, "form", places->Main);
        WritePlace(ini, "settingsform", places->Settings);
        WritePlace(ini, "recform", places->Records);
    }
}
