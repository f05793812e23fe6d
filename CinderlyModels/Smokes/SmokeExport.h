#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/Smoke.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <map>

namespace cinderly::models {

// The exported document of one smoke: the whole detail, under "smoke" in its flat form, and
// the files of each photo's renditions.
struct SmokeExport
{
    // File names as the service chose them: whoever stores a photo under one must confine it
    // to its own folder first.
    struct PhotoFiles
    {
        QString display;
        QString thumb;

        bool operator==(const PhotoFiles &) const = default;
    };

    QString format;
    Timestamp exportedAt;
    SmokeDetail smoke;
    std::map<QString, PhotoFiles> photoFiles;   // by photo id

    bool operator==(const SmokeExport &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokeExport::PhotoFiles, (), (display, thumb))
BOOST_DESCRIBE_STRUCT(SmokeExport, (), (format, exportedAt, smoke, photoFiles))

} // namespace cinderly::models

// Compiled once, in SmokeExport.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeExport::PhotoFiles);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeExport);
