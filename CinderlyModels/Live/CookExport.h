/*
 * Gathers everything exported about one cook into a single record: the cook, its smoker, its
 * marks, events and commands, and its readings. Most parts reuse the record types of the live and
 * stored data, so a change to one of those also changes the export. Only the smoker's facts and
 * the wrapped reading are shaped here.
 */
#pragma once

#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::models {

// One cook exported as a single JSON document.
struct CookExport
{
    struct SmokerFacts
    {
        QString name;
        QString modelCode;
        std::optional<QString> board;
        bool operator==(const SmokerFacts &) const = default;
    };
    // A reading and what the service kept with it; the reading's keys stand in this object.
    struct ExportedReading
    {
        // Nested in C++ but not in the JSON, where receivedAt or probes stand beside raw and
        // parserVersion. A member added to either type must therefore not share a name with one in
        // the other.
        Reading reading;
        std::optional<QString> raw;
        std::optional<QString> parserVersion;
        bool operator==(const ExportedReading &) const = default;
    };

    // Any text; the service's own tag.
    QString format;
    Timestamp exportedAt;
    Cook cook;
    SmokerFacts smoker;
    // Optional, so a missing summary stays distinct from an empty one.
    std::optional<CookSummary> summary;
    std::vector<FoodItem> foodItems;
    std::vector<Mark> marks;
    std::vector<CookEvent> events;
    std::vector<Command> commands;
    std::optional<TemperatureUnit> unit;
    std::vector<ExportedReading> readings;

    bool operator==(const CookExport &) const = default;
};

// The pointer only selects this overload by type and is never read. The string must equal the
// member's described name, so renaming `reading` means changing it here too.
constexpr auto jsonOptions(const CookExport::ExportedReading *)
{
    return platform::json::Options{}.flatten("reading");
}

BOOST_DESCRIBE_STRUCT(CookExport::SmokerFacts, (), (name, modelCode, board))
BOOST_DESCRIBE_STRUCT(CookExport::ExportedReading, (), (reading, raw, parserVersion))
BOOST_DESCRIBE_STRUCT(CookExport, (), (format, exportedAt, cook, smoker, summary, foodItems, marks, events, commands, unit,
                                       readings))

} // namespace cinderly::models

// Compiled once, in CookExport.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookExport::SmokerFacts);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookExport::ExportedReading);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookExport);
