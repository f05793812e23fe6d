/*
 * Takes export requests, holds them as queued jobs and answers with a ZIP of an account's cooks
 * and smokes. No timer finishes a job: a queued one is completed when a signed-in route looks at
 * it through presented() after its time has come, and only then is the ZIP built by zipOf(), with
 * the CSV helpers below when that format was asked for. Downloads then serve the stored bytes or a
 * file on disk, directly or through a redirect to the storage route. All routes share m_exports,
 * where a job's revision goes up whenever the job is added or finished.
 */
#include "DevServices/Cinderly/ExportsArea.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokesArea.h"

#include "CinderlyModels/Foundation/CookLists.h"

#include "TesselDiagnostics/DiagnosticArchive.h"

#include "Platform/Json/RawValues.h"
#include "Platform/SecureRandom.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qset.h>

#include <functional>
#include <set>

using namespace Qt::StringLiterals;
using cinderly::models::Export;
using cinderly::models::ExportFormat;
using cinderly::models::ExportScope;
using cinderly::models::Timestamp;

namespace devservices {

namespace {

// A field of a CSV line, quoted when it holds a separator, a quote or a line break.
QByteArray csvField(const QString &text)
{
    // replace() below changes this copy in place, doubling the quotes before the outer pair goes
    // on: the text 6" rib, dry becomes "6"" rib, dry".
    QByteArray field = text.toUtf8();
    if (!field.contains(',') && !field.contains('"') && !field.contains('\n') && !field.contains('\r'))
        return field;
    return '"' + field.replace('"', "\"\"") + '"';
}

// Written in UTC with milliseconds, so the files do not depend on the machine's time zone: 0 gives
// 1970-01-01T00:00:00.000Z.
QByteArray csvTime(Timestamp at)
{
    return QDateTime::fromMSecsSinceEpoch(at.milliseconds, Qt::UTC).toString(Qt::ISODateWithMs).toUtf8();
}

// A missing value gives an empty cell, which keeps it apart from a measured 0.
QByteArray csvNumber(const std::optional<double> &value)
{
    return value ? QByteArray::number(*value) : QByteArray();
}

// One line per reading: the time, grill and setpoint, then one column per probe channel of the cook.
QByteArray readingsCSV(const CooksArea::StoredCook &stored)
{
    // Channels are gathered over all readings first, since a probe may join late in the cook. The
    // set keeps them unique and sorted, and header and rows walk the same set, so the columns line
    // up. With probe b in the first reading and a and b in the second, the header ends in a,b and
    // the first row has an empty a. A cook without readings gives the header alone.
    std::set<QString> channels;
    for (const cinderly::models::Reading &reading : stored.readings) {
        for (const cinderly::models::ProbeReading &probe : reading.probes)
            channels.insert(probe.channel);
    }
    QByteArray csv = "receivedAt,grill,setpoint";
    for (const QString &channel : channels)
        csv += ',' + csvField(channel);
    csv += "\r\n";
    for (const cinderly::models::Reading &reading : stored.readings) {
        csv += csvTime(reading.receivedAt) + ',' + csvNumber(reading.grill) + ',' + csvNumber(reading.setpoint);
        for (const QString &channel : channels) {
            const std::optional<cinderly::models::ProbeReading> probe = reading.probe(channel);
            // The cell is empty both when the reading lacks this channel and when its probe
            // reported no temperature.
            csv += ',' + csvNumber(probe ? probe->temperature : std::nullopt);
        }
        csv += "\r\n";
    }
    return csv;
}

QByteArray phasesCSV(const cinderly::models::SmokeDetail &detail)
{
    QByteArray csv = "position,kind,name,plannedSeconds,startedAt\r\n";
    for (const cinderly::models::SmokePhase &phase : detail.phases) {
        // The division is done in double so that parts of a second survive: 90500 ms is written as
        // 90.5. A phase that has not started leaves its last cell empty.
        csv += QByteArray::number(phase.position) + ',' + csvField(platform::json::rawValue(phase.kind)) + ','
            + csvField(phase.name) + ',' + QByteArray::number(double(phase.plannedMs) / 1000) + ','
            + (phase.startedAt ? csvTime(*phase.startedAt) : QByteArray()) + "\r\n";
    }
    return csv;
}

// One line per note; its photos by their names in the smoke's folder, separated by spaces.
QByteArray notesCSV(const cinderly::models::SmokeDetail &detail, const std::function<QString(const QString &)> &photoName)
{
    QByteArray csv = "at,preset,text,photos\r\n";
    for (const cinderly::models::SmokeEntry &note : detail.entries) {
        QStringList photos;
        for (const cinderly::models::SmokePhoto &photo : note.photos)
            photos.append(photoName(photo.id));
        // The photo names share one cell, so a note stays on one record however many photos it
        // has; a note without a preset leaves that cell empty.
        csv += csvTime(note.at) + ',' + (note.preset ? csvField(note.preset->rawValue) : QByteArray()) + ','
            + csvField(note.text) + ',' + csvField(photos.join(u' ')) + "\r\n";
    }
    return csv;
}

// How long a finished export's download lasts, as the application tells the user.
constexpr std::chrono::hours downloadLifetime{7 * 24};

} // namespace

void ExportsArea::registerRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    m_service = &service;
    service.route("POST", u"api/v1/exports"_s, Access::signedIn, [this](const CinderlyCall &call) { return create(call); });
    service.route("GET", u"api/v1/exports"_s, Access::signedIn, [this](const CinderlyCall &call) {
        cinderly::models::ItemList<Export> list;
        // The loop is not const because presented() may finish a job while listing it, so polling
        // the list is enough to bring exports to ready.
        for (StoredExport &stored : m_exports) {
            if (stored.accountID == call.accountID)
                list.items.push_back(presented(stored));
        }
        return call.record(list);
    });
    service.route("GET", u"api/v1/exports/{}"_s, Access::signedIn, [this](const CinderlyCall &call) {
        StoredExport *stored = find(call, call.request.captures.at(0));
        if (!stored)
            return call.refuse(404, u"not_found"_s, u"No such export."_s);
        return call.record(presented(*stored));
    });
    service.route("GET", u"api/v1/exports/{}/download"_s, Access::signedIn, [this](const CinderlyCall &call) {
        StoredExport *stored = find(call, call.request.captures.at(0));
        if (!stored)
            return call.refuse(404, u"not_found"_s, u"No such export."_s);
        // Asking through presented() lets a download request finish a due job itself, without an
        // earlier look at its status.
        if (presented(*stored).state != Export::State::ready)
            return call.refuse(409, u"export_not_ready"_s, u"The export is not ready yet."_s, true);
        if (!m_redirectsToStorage)
            return fileOf(*stored);
        // The leading slash makes the path replace that of the base URL instead of being appended
        // to it.
        const QUrl storage = m_service->baseURL().resolved(QUrl(u"/storage/exports/"_s + stored->storageToken));
        return DevResponse{302, {}, {{"Location", storage.toEncoded()}, {"Cache-Control", "no-store"}}};
    });
    // The storage host: the token is the only key.
    service.route("GET", u"storage/exports/{}"_s, Access::anyone, [this](const CinderlyCall &call) {
        // The state is read as it stands, without presented(), so a request here never finishes a
        // job. The redirect above is sent only for a ready one, so its address already works. An
        // export without a token is never matched.
        for (const StoredExport &stored : m_exports) {
            if (!stored.storageToken.isEmpty() && stored.storageToken == call.request.captures.at(0) && stored.job.state == Export::State::ready)
                return fileOf(stored);
        }
        return call.refuse(404, u"not_found"_s, u"No such file."_s);
    });
}

// Checks run from the body's shape to its values to the cook it names, and nothing is stored until
// all have passed, so a refused request uses up no id and no revision.
DevResponse ExportsArea::create(const CinderlyCall &call)
{
    const auto body = call.request.bodyAs<cinderly::models::CreateExportRequest>();
    if (!body)
        return call.refuse(400, u"bad_request"_s, u"The body is not an export request."_s);
    const bool knownScope = body->scope != ExportScope::unrecognized;
    if (!knownScope || body->format == ExportFormat::unrecognized)
        return call.refuse(422, u"validation_failed"_s, u"An export needs a known scope and format."_s);
    // A request without a cookId is looked up under an empty id and gets the same answer as one
    // for an unknown cook.
    if (body->scope == ExportScope::cook && !m_service->area<CooksArea>().find(call.accountID, body->cookId.value_or(QString())))
        return call.refuse(404, u"not_found"_s, u"No such cook."_s);
    // zipOf() dereferences smokeId for this scope, so a job must not be queued without it. The
    // smoke itself is looked up only when the ZIP is made.
    if (body->scope == ExportScope::smoke && body->smokeId.value_or(QString()).isEmpty())
        return call.refuse(422, u"validation_failed"_s, u"A smoke's export needs its id."_s);

    StoredExport stored;
    stored.accountID = call.accountID;
    // Readiness is measured on the service's clock, while createdAt and expiresAt come from
    // Timestamp::now(); presented() must compare against the same clock as here.
    stored.readyAt = m_service->clock().now() + m_duration;
    // 16 random bytes, written as 32 hexadecimal digits.
    stored.storageToken = QString::fromLatin1(platform::SecureRandom::bytes(16).toHex());
    Export &job = stored.job;
    job.id = u"exp-"_s + QString::number(m_next++);
    job.scope = body->scope;
    // An id that does not belong to the scope is dropped, so a job never names a cook or smoke it
    // does not export.
    job.cookId = body->scope == ExportScope::cook ? body->cookId : std::nullopt;
    job.smokeId = body->scope == ExportScope::smoke ? body->smokeId : std::nullopt;
    job.format = body->format;
    job.state = Export::State::queued;
    job.createdAt = Timestamp::now();
    stored.revision = ++m_revision;
    m_exports.push_back(std::move(stored));
    // Answers with the job as queued even if the duration is zero; it is finished at the next
    // look. The job is read from the vector because the local one has been moved from.
    return call.record(m_exports.back().job, 201);
}

// The job starts out ready, so presented() leaves it alone and readyAt is never read. The zip
// stays empty, and the size comes from the file as it is now: a file changed later keeps the old
// figure in bytes.
QString ExportsArea::addFileExport(const QString &accountID, const QString &file)
{
    StoredExport stored;
    stored.accountID = accountID;
    stored.file = file;
    stored.storageToken = QString::fromLatin1(platform::SecureRandom::bytes(16).toHex());
    Export &job = stored.job;
    job.id = u"exp-"_s + QString::number(m_next++);
    job.scope = ExportScope::all;
    job.format = ExportFormat::json;
    job.state = Export::State::ready;
    job.bytes = QFileInfo(file).size();
    job.downloadPath = u"/api/v1/exports/"_s + job.id + u"/download"_s;
    job.createdAt = Timestamp::now();
    job.expiresAt = job.createdAt.advanced(downloadLifetime);
    stored.revision = ++m_revision;
    m_exports.push_back(std::move(stored));
    return m_exports.back().job.id;
}

// Null for an unknown id and for another account's export alike, so the routes answer both with
// the same 404. The pointer goes into m_exports and holds only until an export is added.
ExportsArea::StoredExport *ExportsArea::find(const CinderlyCall &call, const QString &exportID)
{
    for (StoredExport &stored : m_exports) {
        if (stored.accountID == call.accountID && stored.job.id == exportID)
            return &stored;
    }
    return nullptr;
}

// With a duration of 1 s, a job made at 10 s is still queued when looked at at 10.5 s and is
// finished by the first look from 11 s on. The ZIP shows the data at that look, not at the
// request. Leaving the queued state makes this happen once, so later downloads get the same bytes.
const Export &ExportsArea::presented(StoredExport &stored)
{
    Export &job = stored.job;
    if (job.state == Export::State::queued && m_service->clock().now() >= stored.readyAt) {
        stored.zip = zipOf(stored);
        job.state = Export::State::ready;
        job.bytes = stored.zip.size();
        job.downloadPath = u"/api/v1/exports/"_s + job.id + u"/download"_s;
        job.expiresAt = Timestamp::now().advanced(downloadLifetime);
        // The new revision is what gets the kept file of this job written again, now with its ZIP.
        stored.revision = ++m_revision;
    }
    return job;
}

// Smokes are added before loose cooks, because adding a smoke records which cooks it has taken. A
// smoke or cook that is gone by now adds no entry, and the archive is made from what is left.
QByteArray ExportsArea::zipOf(const StoredExport &stored) const
{
    const Export &job = stored.job;
    const bool csv = job.format == ExportFormat::csv;
    CooksArea &cooks = m_service->area<CooksArea>();
    SmokesArea &smokes = m_service->area<SmokesArea>();
    // The service's ids already name their kind ("smoke-3", "cook-2"): each file is named by its id.
    const auto readingsEntry = [&](const QString &folder, const CooksArea::StoredCook &cook) {
        // With folder "smoke-3/" this gives smoke-3/cook-2.csv; with an empty folder the file lies
        // at the top of the archive.
        if (csv)
            return tessel::ZipEntry{folder + cook.cook.id + u".csv"_s, readingsCSV(cook)};
        return tessel::ZipEntry{folder + cook.cook.id + u".json"_s,
                                cinderly::models::CinderlyJSON::encode(cooks.exportOf(stored.accountID, cook))};
    };
    QList<tessel::ZipEntry> entries;
    // Each cook once: in the folder of its smoke, or beside the folders when it has none.
    QSet<QString> cooksInSmokes;
    // A smoke as the Your Data pane promises it: its phases and notes, the readings of its cooks and
    // the photos of its notes, each in a folder of the smoke's own; in CSV, every table a CSV file.
    const auto addSmoke = [&](const SmokesArea::StoredSmoke &smoke) {
        const QString folder = smoke.smoke.id + u'/';
        // Used for the notes table and for the archive entries, so the names in notes.csv match
        // the files relative to the smoke's folder.
        const auto photoName = [](const QString &photoID) { return u"photos/"_s + photoID + u".jpg"_s; };
        const cinderly::models::SmokeDetail detail = smokes.detail(smoke);
        if (csv) {
            entries.append({folder + u"phases.csv"_s, phasesCSV(detail)});
            entries.append({folder + u"notes.csv"_s, notesCSV(detail, photoName)});
        } else {
            entries.append({folder + u"smoke.json"_s, cinderly::models::CinderlyJSON::encode(detail)});
        }
        for (const cinderly::models::CookListItem &listed : detail.cooks) {
            const CooksArea::StoredCook *cook = cooks.find(stored.accountID, listed.id);
            // A cook listed by two smokes goes into the folder of the first one added. It is
            // marked only once found.
            if (cook && !cooksInSmokes.contains(listed.id)) {
                cooksInSmokes.insert(listed.id);
                entries.append(readingsEntry(folder, *cook));
            }
        }
        for (const cinderly::models::SmokeEntry &note : detail.entries) {
            for (const cinderly::models::SmokePhoto &photo : note.photos) {
                // Photos go in for both formats. One whose bytes are not found is left out, though
                // notes.csv still lists its name.
                if (const SmokesArea::StoredPhoto *bytes = smokes.photo(photo.id))
                    entries.append({folder + photoName(photo.id), bytes->display});
            }
        }
    };
    if (job.scope == ExportScope::smoke) {
        if (const SmokesArea::StoredSmoke *smoke = smokes.find(stored.accountID, *job.smokeId))
            addSmoke(*smoke);
    } else if (job.scope == ExportScope::all) {
        for (const SmokesArea::StoredSmoke &smoke : smokes.smokes()) {
            if (smoke.accountID == stored.accountID)
                addSmoke(smoke);
        }
    }
    // Returns before the loop over the cooks, which serves the other two scopes.
    if (job.scope == ExportScope::smoke)
        return tessel::DiagnosticArchive::zipData(entries);
    for (const CooksArea::StoredCook &each : cooks.cooks()) {
        // For the whole account, find() serves as the ownership test and the set leaves out cooks
        // already placed in a smoke's folder. A single cook is matched by id alone, its account
        // having been checked in create().
        const bool wanted = job.scope == ExportScope::all
                                ? cooks.find(stored.accountID, each.cook.id) != nullptr && !cooksInSmokes.contains(each.cook.id)
                                : job.scope == ExportScope::cook && each.cook.id == job.cookId;
        if (wanted)
            entries.append(readingsEntry({}, each));
    }
    return tessel::DiagnosticArchive::zipData(entries);
}

// Exactly one source is filled for a finished job: zip for one made here, file for one added by
// addFileExport(), whose body is then empty.
DevResponse ExportsArea::fileOf(const StoredExport &stored) const
{
    DevResponse response{200, stored.zip, {{"Content-Type", "application/zip"}}};
    response.bodyFile = stored.file;
    return response;
}

} // namespace devservices
