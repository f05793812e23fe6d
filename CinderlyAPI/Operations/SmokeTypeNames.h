/*
 * Gives the smoke models their names as text through full specialisations of ResponseTypeName.
 */
#pragma once

// The names of the smoke records in decode failures; part of OperationTypeNames.h.

#include "CinderlyAPI/Core/ResponseTypeName.h"

#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"
#include "CinderlyModels/Smokes/SmokeFood.h"
#include "CinderlyModels/Smokes/SmokeList.h"

#include <QtCore/qstring.h>

namespace cinderly::api {

// The specialisations are written out in full, because the macro in OperationTypeNames.h is
// defined only after that header has included this one. Each name() is implicitly inline, so
// several sources can include it.
template<>
struct ResponseTypeName<models::SmokeDetail>
{
    static QString name() { return QStringLiteral("SmokeDetail"); }
};

template<>
struct ResponseTypeName<models::SmokeEntry>
{
    static QString name() { return QStringLiteral("SmokeEntry"); }
};

template<>
struct ResponseTypeName<models::SmokePhoto>
{
    static QString name() { return QStringLiteral("SmokePhoto"); }
};

template<>
struct ResponseTypeName<models::SmokeFood>
{
    static QString name() { return QStringLiteral("SmokeFood"); }
};

template<>
struct ResponseTypeName<models::SmokeListItem>
{
    static QString name() { return QStringLiteral("SmokeListItem"); }
};

} // namespace cinderly::api
