// The export jobs and their files as a file of the kept state, so that a download stays good for
// its whole lifetime across restarts.

#include "DevServices/Cinderly/ExportsArea.h"
#include "DevServices/Http/KeptState.h"

#include <boost/describe/class.hpp>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

struct KeptExport
{
    QString accountID;
    cinderly::models::Export job;
    QByteArray zip;
    QString file;
    QString storageToken;
};
BOOST_DESCRIBE_STRUCT(KeptExport, (), (accountID, job, zip, file, storageToken))

struct KeptExports
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<KeptExport> exports;
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptExports, (), (version, exports, next))

} // namespace

std::vector<devhttp::StatePart> ExportsArea::stateParts()
{
    return {devhttp::keptState<KeptExports>(
        u"cinderly-exports.json"_s, platform::json::Form::Cinderly,
        [this] {
            KeptExports kept;
            kept.next = m_next;
            for (const StoredExport &each : m_exports)
                kept.exports.push_back({each.accountID, each.job, each.zip, each.file, each.storageToken});
            return kept;
        },
        [this](KeptExports kept) {
            m_exports.clear();
            m_next = kept.next;
            // A job still queued is made from the state as it stands after the restart.
            const platform::Clock::Instant readyAt = m_service->clock().now() + m_duration;
            for (KeptExport &each : kept.exports)
                m_exports.push_back({each.accountID, std::move(each.job), readyAt, std::move(each.zip), each.file,
                                     each.storageToken});
        })};
}

} // namespace devservices
