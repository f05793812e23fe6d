#include "Cinderly/Settings/SettingsMetrics.h"

#include "moc_SettingsMetrics.cpp"
