// The classes are declared in their header alone; their moc output is compiled here.
#include "Cinderly/DesignSystem/ThemeTokens.h"

#include "moc_ThemeTokens.cpp"
