// The export jobs and their files as files of the kept state, so that a download stays good for
// its whole lifetime across restarts.

#include "DevServices/Cinderly/ExportsArea.h"
#include "DevServices/Http/KeptState.h"

#include <boost/describe/class.hpp>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

namespace json = platform::json;

struct KeptExport
{
    QString accountID;
    cinderly::models::Export job;
    QByteArray zip;
    QString file;
    QString storageToken;
};
BOOST_DESCRIBE_STRUCT(KeptExport, (), (accountID, job, zip, file, storageToken))

// Every export in one file, as kept before.
struct KeptExportsWhole
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<KeptExport> exports;
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptExportsWhole, (), (version, exports, next))

// The exports in order, each in a file of its own: a finished file is written once, and no file
// holds more than one export's.
struct KeptExportList
{
    static constexpr int currentVersion = 2;
    int version = currentVersion;
    std::vector<QString> exports;
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptExportList, (), (version, exports, next))

struct KeptExportFile
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    KeptExport kept;
    qint64 revision = 0;
};
BOOST_DESCRIBE_STRUCT(KeptExportFile, (), (version, kept, revision))

const QString exportListName = u"cinderly-exports.json"_s;

QString exportName(const QString &exportID)
{
    return devhttp::keptItemName(u"cinderly-export-"_s, exportID);
}

} // namespace

std::vector<devhttp::StatePart> ExportsArea::stateParts()
{
    devhttp::StatePart part;
    part.files = [this] {
        std::vector<devhttp::StateFile> files;
        files.push_back({exportListName, std::nullopt, [this] {
                             KeptExportList list{KeptExportList::currentVersion, {}, m_next};
                             for (const StoredExport &each : m_exports) {
                                 if (each.file.isEmpty())
                                     list.exports.push_back(each.job.id);
                             }
                             return std::function<QByteArray()>([list = std::move(list)] { return json::encode(list, json::Form::Cinderly); });
                         }});
        for (const StoredExport &each : m_exports) {
            // One served from a file of this run's is not kept: the file is the run's.
            if (!each.file.isEmpty())
                continue;
            files.push_back({exportName(each.job.id), each.revision, [&each] {
                                 KeptExportFile kept{KeptExportFile::currentVersion,
                                                     {each.accountID, each.job, each.zip, each.file, each.storageToken},
                                                     each.revision};
                                 return std::function<QByteArray()>([kept = std::move(kept)] { return json::encode(kept, json::Form::Cinderly); });
                             }});
        }
        return files;
    };
    part.restore = [this](const devhttp::StateFileSet &files) -> std::function<void()> {
        const auto list = files.find(exportListName);
        if (list == files.end())
            return {};
        int version = 0;
        try {
            version = json::decode<devhttp::KeptVersion>(list->second).version;
        } catch (const std::exception &error) {
            throw std::runtime_error(exportListName.toStdString() + ": " + error.what());
        }
        std::vector<std::pair<KeptExport, qint64>> kept;
        int next = 1;
        if (version == KeptExportsWhole::currentVersion) {
            KeptExportsWhole whole = devhttp::decodeKept<KeptExportsWhole>(exportListName, list->second);
            next = whole.next;
            for (KeptExport &each : whole.exports)
                kept.emplace_back(std::move(each), 0);
        } else {
            const KeptExportList exports = devhttp::decodeKept<KeptExportList>(exportListName, list->second);
            next = exports.next;
            for (const QString &exportID : exports.exports) {
                const QString name = exportName(exportID);
                const auto file = files.find(name);
                if (file == files.end())
                    throw std::runtime_error(name.toStdString() + ": missing from the kept state");
                KeptExportFile each = devhttp::decodeKept<KeptExportFile>(name, file->second);
                if (each.kept.job.id != exportID)
                    throw std::runtime_error(name.toStdString() + ": the export of another id");
                kept.emplace_back(std::move(each.kept), each.revision);
            }
        }
        // A kept export names no file to serve: a download reads nothing outside the kept state.
        for (const auto &[each, revision] : kept) {
            if (!each.file.isEmpty())
                throw std::runtime_error(exportName(each.job.id).toStdString() + ": an export of a file outside the kept state");
        }
        return [this, kept = std::move(kept), next]() mutable {
            m_exports.clear();
            m_next = next;
            // A job still queued is made from the state as it stands after the restart.
            const platform::Clock::Instant readyAt = m_service->clock().now() + m_duration;
            for (auto &[each, revision] : kept) {
                m_revision = std::max(m_revision, revision);
                m_exports.push_back({each.accountID, std::move(each.job), readyAt, std::move(each.zip), each.file,
                                     each.storageToken, revision});
            }
        };
    };
    return {std::move(part)};
}

} // namespace devservices
