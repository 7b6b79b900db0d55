#include "platform/TsSkinManager.h"

#include "platform/skins/Skin.h"

TsSkinManager::TsSkinManager(QObject* parent) : QObject(parent) {}

TsSkinManager::~TsSkinManager() = default;

QString TsSkinManager::SkinName() const {
    return Name;
}
void TsSkinManager::SetSkinName(const QString& name) {
    Name = name;
}
bool TsSkinManager::Active() const {
    return IsActive;
}
void TsSkinManager::SetActive(bool active) {
    IsActive = active;
}
int TsSkinManager::HueOffset() const {
    return Hue;
}
void TsSkinManager::SetHueOffset(int degrees) {
    Hue = qBound(0, degrees, 360);
}
int TsSkinManager::Saturation() const {
    return Sat;
}
void TsSkinManager::SetSaturation(int percent) {
    Sat = qBound(0, percent, 100);
}
QString TsSkinManager::SkinDirectory() const {
    return Directory;
}
void TsSkinManager::SetSkinDirectory(const QString& directory) {
    Directory = directory;
}
QString TsSkinManager::SkinPath() const {
    return Directory;
}
void TsSkinManager::GetSkinNames(QStringList& list) const {
    list = InternalSkinNames();
}
void TsSkinManager::RepaintForms() {}
bool TsSkinManager::SkinShown() const {
    return false;
}
QStringList TsSkinManager::InternalSkinNames() {
    return {};
}
TsSkinManager* TsSkinManager::Current() {
    return nullptr;
}
QColor TsSkinManager::CellFace(bool) const {
    return {};
}
QColor TsSkinManager::CellText() const {
    return {};
}
QColor TsSkinManager::CellBorder() const {
    return {};
}
void TsSkinManager::Apply() {}
void TsSkinManager::ApplySkin(const TSkin&) {}
void TsSkinManager::RestoreStandard() {}
