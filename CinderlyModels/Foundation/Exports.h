/*
 * Models an export job from request to download: CreateExportRequest says what to export and in
 * which format, and Export reports the job's progress until isFinished() is true. Both carry a
 * scope with optional cook and smoke ids, and only the request's factory functions keep scope and
 * ids in step. Enum texts unknown to this build decode to unrecognized, and Exports.cpp
 * instantiates the coders declared at the end.
 */
#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::models {

enum class ExportScope { all, cook, smoke, unrecognized };
enum class ExportFormat { json, csv, unrecognized };

constexpr auto jsonRawValues(ExportScope)
{
    using enum ExportScope;
    return platform::json::lenientRawValues<ExportScope>(unrecognized, {
        {all, "all"}, {cook, "cook"}, {smoke, "smoke"}, {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(ExportFormat)
{
    using enum ExportFormat;
    return platform::json::lenientRawValues<ExportFormat>(unrecognized, {
        {json, "json"}, {csv, "csv"}, {unrecognized, "unrecognized"}});
}

struct CreateExportRequest
{
    // A default request is complete as it stands, everything as JSON, whereas Export starts from
    // unrecognized values.
    ExportScope scope = ExportScope::all;
    std::optional<QString> cookId;
    std::optional<QString> smokeId;
    ExportFormat format = ExportFormat::json;

    // Shorthands that keep the scope and the ids consistent.
    static CreateExportRequest all(ExportFormat format) { return {ExportScope::all, {}, {}, format}; }
    // The braces fill scope, cookId, smokeId and format by position, so cook(c1, csv) gives cook,
    // c1, no smoke id, csv. Both ids have the same type, so swapping those fields would still
    // compile and send the id under the wrong name.
    static CreateExportRequest cook(QString id, ExportFormat format) { return {ExportScope::cook, std::move(id), {}, format}; }
    static CreateExportRequest smoke(QString id, ExportFormat format) { return {ExportScope::smoke, {}, std::move(id), format}; }

    bool operator==(const CreateExportRequest &) const = default;
};

// An export job as the service reports it.
struct Export
{
    enum class State { queued, running, ready, failed, expired, unrecognized };

    QString id;
    ExportScope scope = ExportScope::unrecognized;
    std::optional<QString> cookId;
    std::optional<QString> smokeId;
    ExportFormat format = ExportFormat::unrecognized;
    State state = State::unrecognized;
    std::optional<std::int64_t> bytes;
    // Finished does not mean downloadable: failed and expired jobs are finished too, so check this
    // path.
    std::optional<QString> downloadPath;
    std::optional<Timestamp> expiresAt;
    Timestamp createdAt;

    // A state this build does not know counts as finished: polling stops, nothing is downloaded.
    bool isFinished() const { return state != State::queued && state != State::running; }

    bool operator==(const Export &) const = default;
};

constexpr auto jsonRawValues(Export::State)
{
    using enum Export::State;
    return platform::json::lenientRawValues<Export::State>(unrecognized, {
        {queued, "queued"}, {running, "running"}, {ready, "ready"}, {failed, "failed"}, {expired, "expired"},
        {unrecognized, "unrecognized"}});
}

BOOST_DESCRIBE_STRUCT(CreateExportRequest, (), (scope, cookId, smokeId, format))
BOOST_DESCRIBE_STRUCT(Export, (), (id, scope, cookId, smokeId, format, state, bytes, downloadPath, expiresAt, createdAt))

} // namespace cinderly::models

// Compiled once, in Exports.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CreateExportRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Export);
