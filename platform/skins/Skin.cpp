// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/skins/Skin.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace {

constexpr std::array<std::string_view, scColorCount> ColorKeys = {
    "window",    "windowtext",    "base",     "text",     "button",   "buttontext",
    "highlight", "highlighttext", "border",   "accent",   "menu",     "menutext",
    "tooltip",   "tooltiptext",   "cellface", "celldown", "celltext", "cellborder"};

struct TInternalSkin {
    const char* Name;
    std::array<QRgb, scColorCount> Colors;
    int Radius;
    int Gradient;
    int BorderWidth;
};

// Colour order: window, windowtext, base, text, button, buttontext, highlight,
// highlighttext, border, accent, menu, menutext, tooltip, tooltiptext,
// cellface, celldown, celltext, cellborder.
constexpr TInternalSkin InternalSkins[] = {
    {"Neutral2 (internal)",
     {0xE4E6E9, 0x25282C, 0xFBFBFC, 0x1E2124, 0xEEEFF1, 0x23262A, 0x5D7C9A, 0xFFFFFF, 0x9DA2A9,
      0x7494B4, 0xF1F2F4, 0x25282C, 0x3A3E44, 0xF3F4F6, 0xF5F6F7, 0xD2D6DB, 0x1E2124, 0xA3A8AF},
     3,
     25,
     1},
    {"Desert (internal)",
     {0xE8D6B0, 0x4A341E, 0xFCF5E6, 0x3D2A17, 0xE6CC99, 0x4A2F15, 0xB46F36, 0xFFF8EC, 0xA27F55,
      0xCF8C48, 0xEFDFBE, 0x4A341E, 0xFFF2D4, 0x4A2F15, 0xF6E9CD, 0xDCC18C, 0x4A2F15, 0xB08E5D},
     4,
     35,
     1},
    {"BlueIce (internal)",
     {0xDCEAF5, 0x1C3A53, 0xF6FBFF, 0x15324A, 0xD2E6F5, 0x163550, 0x3A8DD0, 0xFFFFFF, 0x8CB2D1,
      0x58ABE8, 0xE9F3FB, 0x1C3A53, 0xF0F8FF, 0x163550, 0xF0F7FD, 0xBBD7EE, 0x13314B, 0x92B7D6},
     5,
     45,
     1},
    {"HeroesStyle (internal)",
     {0x2A2520, 0xE8D8AE, 0x1B1814, 0xF0E2BE, 0x3D342A, 0xF2DEA4, 0xC9A13A, 0x1C1610, 0x7C6434,
      0xE3BB4B, 0x221E1A, 0xE8D8AE, 0x3D342A, 0xF2DEA4, 0x3B332A, 0x5C4B2E, 0xF4D987, 0x8C6F35},
     2,
     50,
     1},
    {"MacOS (internal)",
     {0xECECEE, 0x1D1D1F, 0xFFFFFF, 0x1D1D1F, 0xFBFBFC, 0x1D1D1F, 0x2F7FE0, 0xFFFFFF, 0xB3B4B8,
      0x62A8F3, 0xF6F6F7, 0x1D1D1F, 0xF8F8F8, 0x1D1D1F, 0xFEFEFE, 0xCDE2FA, 0x1D1D1F, 0xBCBDC2},
     8,
     30,
     1},
    {"Winter2003 (internal)",
     {0xF2F6FC, 0x1A2A49, 0xFFFFFF, 0x14223C, 0xDBE7F7, 0x14274A, 0xF3A83F, 0x1A2A49, 0x7E9CC8,
      0x3A6DBF, 0xC9DBF5, 0x14274A, 0xFFFFFF, 0x14274A, 0xFFFFFF, 0xFCE2B2, 0x14274A, 0x8EA9D2},
     2,
     55,
     1},
    {"Wood (internal)",
     {0x7A5233, 0xF6E5CA, 0xF4E4C8, 0x3A2412, 0xA87348, 0xFFF3DF, 0xD9A340, 0x2E1B0C, 0x4C311F,
      0xEDC06C, 0x654127, 0xF6E5CA, 0xF4E4C8, 0x3A2412, 0xDBB47E, 0xA77749, 0x2E1B0C, 0x6A4527},
     3,
     55,
     1},
};

TSkin FromInternal(const TInternalSkin& s) {
    TSkin skin;
    for (int i = 0; i < scColorCount; ++i)
        skin.Colors[i] = QColor::fromRgb(s.Colors[i]);
    skin.Radius = s.Radius;
    skin.Gradient = s.Gradient;
    skin.BorderWidth = s.BorderWidth;
    return skin;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

std::optional<QColor> ReadColor(std::string_view v) {
    if (v.size() != 7 || v[0] != '#')
        return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), value, 16);
    if (ec != std::errc() || end != v.data() + v.size())
        return std::nullopt;
    return QColor::fromRgb(QRgb(value));
}

std::optional<int> ReadNumber(std::string_view v, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (v.empty() || end != v.data() + v.size())
        return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        return v.front() == '-' ? low : high;
    if (ec != std::errc())
        return std::nullopt;
    return std::clamp(value, low, high);
}

} // namespace

std::string_view SkinColorKey(TSkinColor c) {
    return ColorKeys[c];
}

QStringList InternalSkinList() {
    QStringList names;
    for (const auto& s : InternalSkins)
        names << QString::fromLatin1(s.Name);
    return names;
}

std::optional<TSkin> InternalSkin(const QString& name) {
    for (const auto& s : InternalSkins)
        if (name == QLatin1String(s.Name))
            return FromInternal(s);
    return std::nullopt;
}

std::optional<TSkin> ParseSkin(std::string_view text) {
    if (text.size() > size_t(MaxSkinFileSize))
        return std::nullopt;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    for (const char c : text)
        if ((unsigned char)c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return std::nullopt; // binary data

    std::map<std::string, std::string_view> pairs;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        const std::string_view line = Trim(text.substr(0, eol));
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[' && line.back() == ']')
            continue; // a section header is allowed and means nothing
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return std::nullopt;
        pairs.insert_or_assign(Lower(Trim(line.substr(0, eq))), Trim(line.substr(eq + 1)));
    }

    bool known = false;
    std::optional<TSkin> skin = FromInternal(InternalSkins[0]);
    if (const auto it = pairs.find("inherit"); it != pairs.end()) {
        skin = InternalSkin(QString::fromLatin1(it->second.data(), qsizetype(it->second.size())));
        if (!skin)
            return std::nullopt;
        known = true;
    }
    for (int i = 0; i < scColorCount; ++i) {
        const auto it = pairs.find(std::string(ColorKeys[i]));
        if (it == pairs.end())
            continue;
        const auto color = ReadColor(it->second);
        if (!color)
            return std::nullopt;
        skin->Colors[i] = *color;
        known = true;
    }
    const struct {
        const char* Key;
        int TSkin::*Field;
        int Low, High;
    } numbers[] = {{"radius", &TSkin::Radius, 0, 12},
                   {"gradient", &TSkin::Gradient, 0, 100},
                   {"borderwidth", &TSkin::BorderWidth, 1, 3}};
    for (const auto& n : numbers) {
        const auto it = pairs.find(n.Key);
        if (it == pairs.end())
            continue;
        const auto value = ReadNumber(it->second, n.Low, n.High);
        if (!value)
            return std::nullopt;
        (*skin).*n.Field = *value;
        known = true;
    }
    if (!known)
        return std::nullopt;
    return skin;
}

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The colour of hue h and saturation s (HSL, 0..1) whose luminance comes
// nearest to `target`; luminance grows with the lightness, so halving finds it.
QColor WithLuminance(float h, float s, double target, float alpha) {
    float low = 0, high = 1;
    for (int step = 0; step < 24; ++step) {
        const float mid = (low + high) / 2;
        (Luminance(QColor::fromHslF(h, s, mid)) < target ? low : high) = mid;
    }
    QColor best;
    double bestError = 2;
    for (const float l : {low, high}) {
        const QColor c = QColor::fromHslF(h, s, l, alpha).toRgb();
        const double error = std::abs(Luminance(c) - target);
        if (error < bestError)
            best = c, bestError = error;
    }
    return best;
}

} // namespace

double Luminance(const QColor& color) {
    const QColor c = color.toRgb();
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Readable(const QColor& color, std::initializer_list<QColor> backgrounds, double ratio) {
    const auto worst = [&](const QColor& c) {
        double least = 21;
        for (const QColor& b : backgrounds)
            least = std::min(least, ContrastRatio(c, b));
        return least;
    };
    if (worst(color) >= ratio)
        return color;
    float h, s, l, a;
    color.toHsl().getHslF(&h, &s, &l, &a);
    QColor best = color, nearest;
    double bestContrast = worst(color), nearestDistance = 2;
    for (int step = 0; step <= 255; ++step) {
        const float lightness = float(step) / 255;
        const QColor c = QColor::fromHslF(std::max(h, 0.0f), s, lightness, a).toRgb();
        const double contrast = worst(c);
        if (contrast >= ratio && std::abs(lightness - l) < nearestDistance)
            nearest = c, nearestDistance = std::abs(lightness - l);
        if (contrast > bestContrast)
            best = c, bestContrast = contrast;
    }
    return nearest.isValid() ? nearest : best;
}

double BoardReadability(const TSkin& s) {
    return std::min({ContrastRatio(s[scCellFace], s[scCellDown]) / kFaceContrast,
                     ContrastRatio(s[scCellText], s[scCellFace]) / kTextContrast,
                     ContrastRatio(s[scCellText], s[scCellDown]) / kTextContrast});
}

QColor ShiftColor(const QColor& color, int hueOffset, int saturation) {
    if (hueOffset % 360 == 0 && saturation == 0)
        return color;
    float h, s, v, a;
    color.toHsv().getHsvF(&h, &s, &v, &a);
    if (h < 0)
        return color; // a grey has no hue to turn and no saturation to raise
    h = std::fmod(h + float(hueOffset % 360) / 360.0f, 1.0f);
    s = std::min(1.0f, s * (1.0f + 2.0f * float(saturation) / 100.0f));
    // The turned colour at the luminance of the original: a yellow turned blue
    // stays as light as the yellow was.
    float hh, hs, hl;
    QColor::fromHsvF(h, s, v, a).toHsl().getHslF(&hh, &hs, &hl, &a);
    return WithLuminance(hh, hs, Luminance(color), a);
}

TSkin ShiftSkin(const TSkin& skin, int hueOffset, int saturation) {
    TSkin shifted = skin;
    for (QColor& c : shifted.Colors)
        c = ShiftColor(c, hueOffset, saturation);
    return shifted;
}
