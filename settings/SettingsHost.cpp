#include "settings/SettingsHost.h"

TSettingsHost* SettingsHost = nullptr;
