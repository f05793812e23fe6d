// What the Cinderly double keeps across restarts, a file per area: settings, devices, smokers, the
// alerts in force, vendor links, smokes with their journals and the photos' bytes; and the cooks,
// with their readings in files of their own.

#include "DevServices/Cinderly/AccountArea.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/DevicesArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Cinderly/VendorArea.h"
#include "DevServices/Http/KeptState.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace devservices {

// Boost.Describe shows reflection the members listed here and no others. StoredPhoto's revision
// and StoredCook's readingsPerKeptFile are left out, so KeptPhoto and KeptCook carry them in
// fields of their own. A new member that should be described has to be added to its list.
BOOST_DESCRIBE_STRUCT(SmokersArea::StoredSmoker, (), (smoker, sourceKey, grillPassword, members, alertRules, commands, changedAt))
BOOST_DESCRIBE_STRUCT(CooksArea::StoredCook, (), (accountID, cook, readings, events, marks, foodItems))
BOOST_DESCRIBE_STRUCT(VendorArea::StoredAccount, (), (accountID, account, grills))
BOOST_DESCRIBE_STRUCT(SmokesArea::StoredSmoke, (), (accountID, smoke, phases, foods, entries, finishedAt))
BOOST_DESCRIBE_STRUCT(SmokesArea::StoredPhoto, (), (accountID, smokeID, display, thumb))

namespace {

namespace json = platform::json;
namespace models = cinderly::models;

// A QHash gives its entries in an order that may differ from run to run. Sorted by key, the same
// state comes out in the same order. The hash itself is left as it is.
template<class Map>
auto sortedCopy(const Map &hash)
{
    std::map<QString, typename Map::mapped_type> sorted;
    for (auto each = hash.cbegin(); each != hash.cend(); ++each)
        sorted.emplace(each.key(), each.value());
    return sorted;
}

// The way back from sortedCopy(). The map is taken by value so that a caller can move it in;
// values are moved on, while keys are copied because a map's keys are const.
template<class Value>
QHash<QString, Value> hashOf(std::map<QString, Value> sorted)
{
    QHash<QString, Value> hash;
    for (auto &[key, value] : sorted)
        hash.insert(key, std::move(value));
    return hash;
}

struct KeptAccountSettings
{
    // The records that fill a file of their own carry their version as a field, which a reader can
    // decode alone before it settles on a form.
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::map<QString, models::Settings> settings;
    std::map<QString, models::NotificationSettings> notifications;
};
BOOST_DESCRIBE_STRUCT(KeptAccountSettings, (), (version, settings, notifications))

struct KeptDevice
{
    QString accountID;
    models::Device device;
    std::optional<QString> apnsToken;
    std::optional<QString> pushToStartToken;
    // The area holds these two as hashes; here they are maps, for a steady order in the file.
    std::map<QString, QString> liveActivities;
    std::map<QString, models::DeviceSmokerAlerts> smokerAlerts;
};
BOOST_DESCRIBE_STRUCT(KeptDevice, (), (accountID, device, apnsToken, pushToStartToken, liveActivities, smokerAlerts))

struct KeptDevices
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<KeptDevice> devices;
    // The area's counter is kept with its devices, so that after a restart it goes on from where
    // it stood and not from 1.
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptDevices, (), (version, devices, next))

struct KeptSmokers
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<SmokersArea::StoredSmoker> smokers;
    std::vector<models::Invitation> invitations;
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptSmokers, (), (version, smokers, invitations, next))

// The cooks in files of their own: a finished cook's are written once, and a recording's readings
// fill files of a bounded length, so that a save after a reading writes what it changed.
struct KeptCookList
{
    // Has to differ from KeptCooksWhole's version: both forms are read from the same file name,
    // and this number tells them apart.
    static constexpr int currentVersion = 2;
    int version = currentVersion;
    std::vector<QString> cooks;
    int next = 1;
    int nextJournal = 1;
};
BOOST_DESCRIBE_STRUCT(KeptCookList, (), (version, cooks, next, nextJournal))

struct KeptCook
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    QString accountID;
    models::Cook cook;
    // How many readings the cook has, not the readings. Together with the number per file it tells
    // a restore which files to look for and how long each must be.
    std::int64_t readings = 0;
    // Absent in the files of cooks kept before, which hold fewer.
    std::optional<std::int64_t> readingsPerFile;
    std::vector<models::CookEvent> events;
    std::vector<models::Mark> marks;
    std::vector<models::FoodItem> foodItems;
};
BOOST_DESCRIBE_STRUCT(KeptCook, (), (version, accountID, cook, readings, readingsPerFile, events, marks, foodItems))

// A file of readings as kept before: one record that held them all.
struct KeptReadings
{
    // Written as a single line, so the lack of any line end marks this form for readingsOf().
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<models::Reading> readings;
};
BOOST_DESCRIBE_STRUCT(KeptReadings, (), (version, readings))

// A file of readings now: this line, then one reading a line, so that a save adds the new readings
// after those the file holds.
constexpr int readingLinesVersion = 2;
// The number in this line has to equal readingLinesVersion, which readingsOf() compares with it.
const QByteArray readingLinesHead = R"({"version":2})" "\n";

// The lines of these readings, after the first line when the file starts with them.
QByteArray readingLines(const std::vector<models::Reading> &readings, bool startsTheFile)
{
    // The first line is left out when the lines go after those a file already holds. With no
    // readings to add, the result is empty.
    QByteArray lines = startsTheFile ? readingLinesHead : QByteArray();
    for (const models::Reading &reading : readings) {
        // The writer escapes every line end inside a value: a line is one reading.
        lines += json::encode(reading, json::Form::Cinderly);
        // The last line gets its end too. readingsOf() insists on it, so a file cut off in the
        // middle of a reading is refused.
        lines += '\n';
    }
    return lines;
}

// The readings of a kept file of either form, `expected` of them if it is what it should be.
std::vector<models::Reading> readingsOf(const QString &name, const QByteArray &bytes, std::size_t expected)
{
    // Without a line end the file is one record of the earlier form; otherwise its first line
    // tells the version.
    const qsizetype firstLineEnd = bytes.indexOf('\n');
    if (firstLineEnd < 0)
        return devhttp::decodeKept<KeptReadings>(name, bytes).readings;
    int version = 0;
    try {
        version = json::decode<devhttp::KeptVersion>(QByteArrayView(bytes).first(firstLineEnd)).version;
    } catch (const std::exception &error) {
        // The parser's message does not name the file, so the name is put in front of it.
        throw std::runtime_error(name.toStdString() + ": " + error.what());
    }
    // The closing line end is also what the search below relies on to find an end for every piece.
    if (version != readingLinesVersion || !bytes.endsWith('\n'))
        throw std::runtime_error(name.toStdString() + ": not a file of readings this cook kept");
    // Runs of lines read as one array each, small enough that the parser keeps its buffers from
    // one to the next.
    constexpr qsizetype pieceBytes = 48 * 1024;
    std::vector<models::Reading> readings;
    // The expected count does no more than size the reservation here; the caller compares it with
    // what was read.
    readings.reserve(expected);
    QByteArray array;
    // Room for a piece of 48 KiB and up to 64 KiB more for the rest of the line it ends in. A
    // longer line makes the buffer grow.
    array.reserve(pieceBytes + 64 * 1024);
    for (qsizetype from = firstLineEnd + 1; from < bytes.size();) {
        // A piece runs to the first line end at or after 49,152 bytes, so no reading is cut in
        // two. The first line takes 14 bytes, so the first search begins at 49,166. Near the end
        // the search begins at the last byte, which is a line end, so it does not come back
        // empty-handed.
        qsizetype to = bytes.indexOf('\n', std::min(from + pieceBytes, bytes.size() - 1));
        const QByteArrayView lines = QByteArrayView(bytes).sliced(from, to - from);
        // Unlike clear(), this keeps the reserved memory for the next piece.
        array.resize(0);
        array.append('[');
        array.append(lines);
        array.append(']');
        // Turns the lines into the elements of one JSON array: two readings with a line end
        // between them become [first,second]. The piece stops before its closing line end, so no
        // comma is left over at the end.
        std::replace(array.begin(), array.end(), '\n', ',');
        try {
            std::vector<models::Reading> piece = json::decode<std::vector<models::Reading>>(array);
            readings.insert(readings.end(), std::make_move_iterator(piece.begin()), std::make_move_iterator(piece.end()));
        } catch (const std::exception &error) {
            throw std::runtime_error(name.toStdString() + ": " + error.what());
        }
        from = to + 1;
    }
    return readings;
}

// The one file of every cook with its readings that the services kept before.
struct KeptCooksWhole
{
    // The number by which CooksArea's restore recognizes this form under the list's file name.
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<CooksArea::StoredCook> cooks;
    int next = 1;
    int nextJournal = 1;
};
BOOST_DESCRIBE_STRUCT(KeptCooksWhole, (), (version, cooks, next, nextJournal))

struct KeptVendors
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<VendorArea::StoredAccount> accounts;
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptVendors, (), (version, accounts, next))

struct KeptSmokes
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<SmokesArea::StoredSmoke> smokes;
    int next = 1;
    // The area's count of changes, which goes on after a restart (absent when kept before).
    std::optional<qint64> revision;
};
BOOST_DESCRIBE_STRUCT(KeptSmokes, (), (version, smokes, next, revision))

// Every photo in one file, as kept before.
struct KeptPhotos
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::map<QString, SmokesArea::StoredPhoto> photos;
};
BOOST_DESCRIBE_STRUCT(KeptPhotos, (), (version, photos))

// A photo in a file of its own, written once: the bytes never change, and no file holds more than
// the largest photo the service takes.
struct KeptPhoto
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    // Kept inside the file as well, so that a restore can check that the file's name belongs to
    // this photo.
    QString id;
    SmokesArea::StoredPhoto photo;
    qint64 revision = 0;
};
BOOST_DESCRIBE_STRUCT(KeptPhoto, (), (version, id, photo, revision))

const QString photosName = u"cinderly-photos.json"_s;
// The dash at the end keeps "cinderly-photos.json" out of the files found by this prefix.
const QString photoPrefix = u"cinderly-photo-"_s;

QString photoName(const QString &photoID)
{
    return devhttp::keptItemName(photoPrefix, photoID);
}

// The alerts in force, by smoker, newest first.
struct KeptAlerts
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::map<QString, std::vector<cinderly::models::Alert>> alerts;
};
BOOST_DESCRIBE_STRUCT(KeptAlerts, (), (version, alerts))

struct KeptHeader
{
    QByteArray name;
    QByteArray value;
};
BOOST_DESCRIBE_STRUCT(KeptHeader, (), (name, value))

// A write's first answer under its idempotency key, which a repetition after a restart still gets.
struct KeptWrite
{
    QString accountID;
    QString key;
    QByteArray fingerprint;
    qint64 at = 0;
    int status = 200;
    QByteArray body;
    std::vector<KeptHeader> headers;
};
BOOST_DESCRIBE_STRUCT(KeptWrite, (), (accountID, key, fingerprint, at, status, body, headers))

struct KeptWrites
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<KeptWrite> writes;
    qint64 revision = 0;
};
BOOST_DESCRIBE_STRUCT(KeptWrites, (), (version, writes, revision))

} // namespace

// The functions inside the parts point back to the service and its areas, so the service has to
// outlive the parts.
std::vector<devhttp::StatePart> CinderlyDevService::stateParts()
{
    std::vector<devhttp::StatePart> parts;
    for (const auto &area : m_areas) {
        for (devhttp::StatePart &part : area->stateParts())
            parts.push_back(std::move(part));
    }
    parts.push_back(writesPart());
    return parts;
}

// Hands over how to make the record, how to take it back, and a revision that moves when the
// remembered writes change.
devhttp::StatePart CinderlyDevService::writesPart()
{
    return devhttp::keptState<KeptWrites>(
        u"cinderly-idempotency.json"_s, json::Form::Cinderly,
        [this] {
            // Comes before the record is made, because forgetting raises the revision the record
            // carries.
            forgetOldWrites();
            KeptWrites kept{KeptWrites::currentVersion, {}, m_writesRevision};
            for (const auto &[id, write] : sortedCopy(m_writes)) {
                // One still being answered has no answer to give yet.
                if (!write.answer)
                    continue;
                // Undoes the joining in handle(): "acct-1\nkey-7" splits at 6 into "acct-1" and
                // "key-7". The first line end is the border.
                const qsizetype split = id.indexOf(u'\n');
                KeptWrite each{id.left(split), id.mid(split + 1), write.fingerprint, write.at, write.answer->status, write.answer->body, {}};
                for (const auto &[name, value] : write.answer->headers)
                    each.headers.push_back({name, value});
                kept.writes.push_back(std::move(each));
            }
            return kept;
        },
        [this](KeptWrites kept) {
            // What was kept replaces the writes remembered so far; the two are not merged.
            m_writes.clear();
            for (KeptWrite &each : kept.writes) {
                DevResponse answer{each.status, std::move(each.body), {}, {}};
                for (KeptHeader &header : each.headers)
                    answer.headers.append({std::move(header.name), std::move(header.value)});
                m_writes.insert(each.accountID + u'\n' + each.key, {std::move(each.fingerprint), std::move(answer), each.at});
            }
            // The count must not go back, or a later change could bear a number already used: 5
            // here and 9 in the file go on from 9.
            m_writesRevision = std::max(m_writesRevision, kept.revision);
            // Keys may have aged past their lifetime while the service was stopped.
            forgetOldWrites();
        },
        {},
        [this] {
            // Keys age out of what is kept as well.
            forgetOldWrites();
            return m_writesRevision;
        });
}

std::vector<devhttp::StatePart> AccountArea::stateParts()
{
    // The 1 is the record's version, given by position. Here and in the smokers, vendors and
    // smokes below it has to follow currentVersion when that changes.
    return {devhttp::keptState<KeptAccountSettings>(
        u"cinderly-settings.json"_s, json::Form::Cinderly,
        [this] { return KeptAccountSettings{1, sortedCopy(m_settings), sortedCopy(m_notifications)}; },
        [this](KeptAccountSettings kept) {
            m_settings = hashOf(std::move(kept.settings));
            m_notifications = hashOf(std::move(kept.notifications));
        })};
}

std::vector<devhttp::StatePart> DevicesArea::stateParts()
{
    return {devhttp::keptState<KeptDevices>(
        u"cinderly-devices.json"_s, json::Form::Cinderly,
        [this] {
            KeptDevices kept;
            kept.next = m_nextDevice;
            // The devices stay in the area's order; only their inner hashes are sorted.
            for (const StoredDevice &each : m_devices)
                kept.devices.push_back({each.accountID, each.device, each.apnsToken, each.pushToStartToken,
                                        sortedCopy(each.liveActivities), sortedCopy(each.smokerAlerts)});
            return kept;
        },
        [this](KeptDevices kept) {
            // Cleared first, so that a restore replaces the devices instead of adding to them.
            m_devices.clear();
            m_nextDevice = kept.next;
            for (KeptDevice &each : kept.devices)
                m_devices.push_back({each.accountID, std::move(each.device), each.apnsToken, each.pushToStartToken,
                                     hashOf(std::move(each.liveActivities)), hashOf(std::move(each.smokerAlerts))});
        })};
}

std::vector<devhttp::StatePart> SmokersArea::stateParts()
{
    return {devhttp::keptState<KeptSmokers>(
        u"cinderly-smokers.json"_s, json::Form::Cinderly, [this] { return KeptSmokers{1, m_smokers, m_invitations, m_next}; },
        [this](KeptSmokers kept) {
            m_smokers = std::move(kept.smokers);
            m_invitations = std::move(kept.invitations);
            m_next = kept.next;
        })};
}

// Spreads the cooks over a list, a file for each cook and numbered files of readings. A file's
// function works in two steps: the first copies the state, and the function it returns encodes
// that copy, so the encoding can run after the area has changed.
std::vector<devhttp::StatePart> CooksArea::stateParts()
{
    const QString listName = u"cinderly-cooks.json"_s;
    // Plain names whatever the ids hold; those of the service's own ids are the names kept before.
    const auto cookName = [](const QString &cookID) { return devhttp::keptItemName(u"cinderly-cook-"_s, cookID); };
    // The index counts a cook's files from 0: the third file of cook "c1" is named from "c1-2".
    const auto readingsName = [](const QString &cookID, std::size_t index) {
        return devhttp::keptItemName(u"cinderly-readings-"_s, cookID + u'-' + QString::number(index));
    };
    devhttp::StatePart part;
    part.files = [this, listName, cookName, readingsName] {
        std::vector<devhttp::StateFile> files;
        // The list gives the ids in the order of m_cooks, and a restore brings the cooks back in
        // that order.
        files.push_back({listName, std::nullopt, [this] {
                             KeptCookList kept{KeptCookList::currentVersion, {}, m_next, m_nextJournal};
                             for (const StoredCook &stored : m_cooks)
                                 kept.cooks.push_back(stored.cook.id);
                             return std::function<QByteArray()>([kept = std::move(kept)] { return json::encode(kept, json::Form::Cinderly); });
                         }});
        for (const StoredCook &stored : m_cooks) {
            // Refers to the cook inside m_cooks, so this step has to run before the cooks are
            // changed. The function it returns owns its copy and is free of that.
            files.push_back({cookName(stored.cook.id), std::nullopt, [&stored] {
                                 KeptCook kept{KeptCook::currentVersion, stored.accountID,  stored.cook,
                                               std::int64_t(stored.readings.size()), std::int64_t(stored.readingsPerKeptFile),
                                               stored.events, stored.marks, stored.foodItems};
                                 return std::function<QByteArray()>([kept = std::move(kept)] { return json::encode(kept, json::Form::Cinderly); });
                             }});
            // Readings are only ever added: a file's length tells its content.
            const std::size_t perFile = std::max<std::size_t>(1, stored.readingsPerKeptFile);
            // With 2,500 readings and 1,000 a file, this gives files 0, 1 and 2 with 1,000, 1,000
            // and 500 readings.
            for (std::size_t first = 0; first < stored.readings.size(); first += perFile) {
                const std::size_t count = std::min(perFile, stored.readings.size() - first);
                // The file's readings from this one on.
                const auto copy = [&stored, first, count](std::size_t from) {
                    // Copies the readings from this place in the file to the file's end. From 0 it
                    // is the whole file, so the version line comes first.
                    return std::function<QByteArray()>(
                        [readings = std::vector<models::Reading>(stored.readings.begin() + qsizetype(first + from),
                                                                 stored.readings.begin() + qsizetype(first + count)),
                         from] { return readingLines(readings, from == 0); });
                };
                // The count of readings serves as the file's revision: a full file keeps its
                // number, and the last one's grows with each reading.
                devhttp::StateFile file{readingsName(stored.cook.id, first / perFile), qint64(count), [copy] { return copy(0); }};
                // The revision passed in is the number of readings already in the file. Saved at
                // 280 and now at 300, the file gets the 20 lines from 280 on, without the version
                // line. Limiting it to between 0 and the count keeps the copied range inside the
                // readings.
                file.appended = [copy, count](qint64 revision) { return copy(std::min(count, std::size_t(std::max<qint64>(0, revision)))); };
                files.push_back(std::move(file));
            }
        }
        return files;
    };
    // Reads and checks everything into local values first and changes the area in the function it
    // returns. A file that is missing or does not fit throws before that, and m_cooks stays as it
    // was. Without a list there is nothing to restore, and the function returned is empty.
    part.restore = [this, listName, cookName, readingsName](const devhttp::StateFileSet &files) -> std::function<void()> {
        const auto list = files.find(listName);
        if (list == files.end())
            return {};
        std::vector<StoredCook> cooks;
        int next = 1, nextJournal = 1;
        // A file the list or a cook calls for has to be there: a gap fails the restore instead of
        // losing readings unnoticed.
        const auto file = [&](const QString &name) -> const QByteArray & {
            const auto found = files.find(name);
            if (found == files.end())
                throw std::runtime_error(name.toStdString() + ": missing from the kept state");
            return found->second;
        };
        int version = 0;
        try {
            // The version is read alone first, as the two forms under this name have different
            // fields.
            version = json::decode<devhttp::KeptVersion>(list->second).version;
        } catch (const std::exception &error) {
            throw std::runtime_error(listName.toStdString() + ": " + error.what());
        }
        if (version == KeptCooksWhole::currentVersion) {
            KeptCooksWhole whole = devhttp::decodeKept<KeptCooksWhole>(listName, list->second);
            cooks = std::move(whole.cooks);
            next = whole.next;
            nextJournal = whole.nextJournal;
        } else {
            const KeptCookList kept = devhttp::decodeKept<KeptCookList>(listName, list->second);
            next = kept.next;
            nextJournal = kept.nextJournal;
            for (const QString &cookID : kept.cooks) {
                KeptCook cook = devhttp::decodeKept<KeptCook>(cookName(cookID), file(cookName(cookID)));
                // Finds a file that was copied or renamed to the name of another cook.
                if (cook.cook.id != cookID)
                    throw std::runtime_error(cookName(cookID).toStdString() + ": the cook of another id");
                // The length stays with the cook for good: its files were cut at this length, and
                // cutting them at another would move readings from one file to the next.
                const std::int64_t perFile = cook.readingsPerFile.value_or(std::int64_t(earlierReadingsPerFile));
                // The length must be at least 1 for the loop below to move on.
                if (perFile < 1 || perFile > std::int64_t(readingsPerFile))
                    throw std::runtime_error(cookName(cookID).toStdString() + ": not a number of readings a file holds");
                StoredCook stored{cook.accountID,         std::move(cook.cook),     {}, std::move(cook.events),
                                  std::move(cook.marks), std::move(cook.foodItems), std::size_t(perFile)};
                // A negative count is taken as no readings.
                const std::size_t total = std::size_t(std::max<std::int64_t>(0, cook.readings));
                // Reserved only as far as the files hold them.
                stored.readings.reserve(std::min<std::size_t>(total, std::size_t(perFile) * std::size_t(files.size())));
                // For 2,500 readings at 1,000 a file it expects 1,000, 1,000 and 500, then stops.
                // A cook without readings asks for no file, just as none was written for it.
                for (std::size_t index = 0; stored.readings.size() < total; ++index) {
                    const QString name = readingsName(cookID, index);
                    // Every file but the last is full.
                    const std::size_t expected = std::min(std::size_t(perFile), total - stored.readings.size());
                    std::vector<models::Reading> readings = readingsOf(name, file(name), expected);
                    // A file with too few or too many readings would shift all that follow, so the
                    // count has to be exact.
                    if (readings.size() != expected)
                        throw std::runtime_error(name.toStdString() + ": not a file of readings this cook kept");
                    stored.readings.insert(stored.readings.end(), std::make_move_iterator(readings.begin()),
                                           std::make_move_iterator(readings.end()));
                }
                cooks.push_back(std::move(stored));
            }
        }
        // Mutable so that the cooks can be moved into the area; the function is meant to run once,
        // as its copy is empty afterwards.
        return [this, cooks = std::move(cooks), next, nextJournal]() mutable {
            m_cooks = std::move(cooks);
            m_next = next;
            m_nextJournal = nextJournal;
            // The live streams start empty: each recording's followers learn its cook and food again.
            for (const StoredCook &stored : m_cooks) {
                // Finished cooks are not announced, and an area without a service has no live
                // streams to tell.
                if (stored.cook.isActive() && m_service) {
                    m_service->area<LiveSocketArea>().publishCook(
                        stored.cook.smokerId, {0, cinderly::models::RealtimeCook::Action::started, stored.cook, stored.foodItems});
                }
            }
        };
    };
    return {std::move(part)};
}

std::vector<devhttp::StatePart> LiveSocketArea::stateParts()
{
    return {devhttp::keptState<KeptAlerts>(
        u"cinderly-alerts.json"_s, json::Form::Cinderly,
        [this] {
            KeptAlerts kept;
            // Smokers without an alert in force are left out of the file.
            for (const auto &[smokerID, stream] : m_streams) {
                if (!stream.snapshot().activeAlerts.empty())
                    kept.alerts[smokerID] = stream.snapshot().activeAlerts;
            }
            return kept;
        },
        [this](KeptAlerts kept) {
            // Touches the streams named in the file; others stay as they are.
            for (auto &[smokerID, alerts] : kept.alerts)
                stream(smokerID).restoreAlerts(std::move(alerts));
        })};
}

std::vector<devhttp::StatePart> VendorArea::stateParts()
{
    return {devhttp::keptState<KeptVendors>(
        u"cinderly-vendors.json"_s, json::Form::Cinderly, [this] { return KeptVendors{1, m_accounts, m_next}; },
        [this](KeptVendors kept) {
            m_accounts = std::move(kept.accounts);
            m_next = kept.next;
        })};
}

std::vector<devhttp::StatePart> SmokesArea::stateParts()
{
    devhttp::StatePart photos;
    photos.files = [this] {
        std::vector<devhttp::StateFile> files;
        files.reserve(std::size_t(m_photos.size()));
        for (auto each = m_photos.cbegin(); each != m_photos.cend(); ++each) {
            // Holds the photo's id, not an iterator, which a change of m_photos could make
            // invalid. The photo is looked up when the function runs, and the function it returns
            // owns its copy.
            files.push_back({photoName(each.key()), each->revision, [this, id = each.key()] {
                                 const StoredPhoto photo = m_photos.value(id);
                                 return std::function<QByteArray()>([kept = KeptPhoto{KeptPhoto::currentVersion, id, photo, photo.revision}] {
                                     return json::encode(kept, json::Form::Cinderly);
                                 });
                             }});
        }
        return files;
    };
    // The name of the earlier single file, which restore below still reads.
    photos.earlierFiles = {photosName};
    photos.restore = [this](const devhttp::StateFileSet &files) -> std::function<void()> {
        QHash<QString, StoredPhoto> restored;
        // The earlier file comes first, so that a photo found in a file of its own replaces the
        // one of the same id from here.
        if (const auto whole = files.find(photosName); whole != files.end())
            restored = hashOf(devhttp::decodeKept<KeptPhotos>(photosName, whole->second).photos);
        // The names are sorted, so the photo files stand together: the walk starts at the first
        // name not below the prefix and ends at the first without it.
        for (auto each = files.lower_bound(photoPrefix); each != files.end() && each->first.startsWith(photoPrefix); ++each) {
            KeptPhoto kept = devhttp::decodeKept<KeptPhoto>(each->first, each->second);
            if (photoName(kept.id) != each->first)
                throw std::runtime_error(each->first.toStdString() + ": the photo of another name");
            // StoredPhoto's description leaves out its revision, so it has to be put back by hand.
            kept.photo.revision = kept.revision;
            restored.insert(kept.id, std::move(kept.photo));
        }
        // With no photo found, the function is empty and m_photos is left alone.
        if (restored.isEmpty())
            return {};
        return [this, restored = std::move(restored)]() mutable {
            // Has to come before the move, which empties the hash. With photos at 4 and 9 and the
            // area at 6, the count goes on from 9, so the next change gets a number no photo has
            // yet.
            for (const StoredPhoto &photo : std::as_const(restored))
                m_revision = std::max(m_revision, photo.revision);
            m_photos = std::move(restored);
        };
    };
    return {devhttp::keptState<KeptSmokes>(
                u"cinderly-smokes.json"_s, json::Form::Cinderly, [this] { return KeptSmokes{1, m_smokes, m_next, m_revision}; },
                [this](KeptSmokes kept) {
                    m_smokes = std::move(kept.smokes);
                    m_next = kept.next;
                    // The smokes and the photos share this count. Both restores take the larger
                    // number, so the result is the same whichever runs first; a file without a
                    // revision counts as 0.
                    m_revision = std::max(m_revision, kept.revision.value_or(0));
                },
                {}, [this] { return m_revision; }),
            std::move(photos)};
}

} // namespace devservices
