/*
 * Keeps the exports pane's list, messages and single downloaded archive in step with the live
 * service. loadExports(), prepareExport() and download() check that a store and a service exist,
 * then launch a coroutine that awaits one request, writes the members and emits changed() so the
 * view reads them again. The coroutines rely on that check and look the service up without
 * repeating it. A new export enters the list through runPrepare(), poll() reloads the list while
 * an entry is preparing, and runDownload() leaves a file that save() or the destructor removes.
 */
#include "Cinderly/Settings/ExportsModel.h"

#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/ServiceFailures.h"
#include "TesselUI/SupportViewText.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/WholeFileWrite.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariantmap.h>

namespace cinderly {

namespace {

constexpr std::chrono::seconds pollInterval{5};

QString stateWord(AccountExport::State state)
{
    switch (state) {
    case AccountExport::State::preparing:
        return QStringLiteral("preparing");
    case AccountExport::State::ready:
        return QStringLiteral("ready");
    case AccountExport::State::failed:
        return QStringLiteral("failed");
    case AccountExport::State::expired:
        break;
    }
    return QStringLiteral("expired");
}

bool anyPreparing(const std::optional<QList<AccountExport>> &exports)
{
    // Before the first successful load there is no list, so nothing counts as preparing and the
    // timer's ticks send no request.
    if (!exports)
        return false;
    return std::any_of(exports->begin(), exports->end(),
                       [](const AccountExport &each) { return each.state == AccountExport::State::preparing; });
}

QString failureSentence()
{
    // Call this only inside a catch block: elsewhere std::current_exception() is null and there is
    // no error to describe.
    return serviceError(std::current_exception()).errorDescription();
}

} // namespace

ExportsModel::ExportsModel(QObject *parent)
    : QObject(parent)
    , now(&currentDate)
{
    m_poll.setInterval(pollInterval);
    connect(&m_poll, &QTimer::timeout, this, &ExportsModel::poll);
}

ExportsModel::~ExportsModel()
{
    removeDownload();
}

void ExportsModel::setStore(FleetStore *store)
{
    // Setting the same store again must not reload the list or restart the timer.
    if (m_store == store)
        return;
    m_store = store;
    Q_EMIT storeChanged();
    if (store) {
        loadExports();
        // The timer runs for as long as a store is set; poll() decides on each tick whether a
        // request is worth sending.
        m_poll.start();
    } else {
        m_poll.stop();
    }
}

void ExportsModel::setFormat(const QString &format)
{
    // Unknown words are dropped without a signal, so m_format is either "csv" or "json".
    // prepareExport() relies on this, as it treats whatever is not "json" as CSV.
    if (m_format == format || (format != QLatin1String("csv") && format != QLatin1String("json")))
        return;
    m_format = format;
    Q_EMIT formatChanged();
}

QString ExportsModel::caption(const AccountExport &exported, const FleetStore *store)
{
    // The title stays empty unless the scope names a smoke by id and the store holds that smoke;
    // scopeCaption() then gets no title to use.
    std::optional<QString> title;
    if (const auto *smoke = std::get_if<AccountExport::Scope::Smoke>(&exported.scope.value); smoke && smoke->id && store) {
        if (const std::optional<Smoke> found = store->smoke(*smoke->id))
            title = found->title;
    }
    return exported.scopeCaption(title);
}

QString ExportsModel::detailLine(const AccountExport &exported, Date now)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A ready CSV export of 2,500,000 bytes gives "CSV", its relative date, "expires " with the
    // day if it has an expiry, and "2.5 MB". In other states the expiry and size are left out even
    // when they are known.
    QStringList parts{exported.format.toUpper(), tessel::SupportViewText::relativeDate(exported.createdAt, now)};
    if (exported.state == AccountExport::State::ready) {
        if (exported.expiresAt) {
            // The conversion gives local time, so the day shown is the user's own and can differ
            // from the UTC day.
            const QDate day = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(*exported.expiresAt)).date();
            parts.append(QStringLiteral("expires ") + english.toString(day, QStringLiteral("MMM d, yyyy")));
        }
        // QLocale would word an empty file as "0 bytes", hence the separate case for zero.
        if (exported.bytes)
            parts.append(*exported.bytes == 0 ? QStringLiteral("Zero KB") : english.formattedDataSize(*exported.bytes, 1, QLocale::DataSizeSIFormat));
    }
    if (exported.state == AccountExport::State::failed)
        parts.append(QStringLiteral("The export didn't finish. Nothing was downloaded. Try again."));
    return parts.join(QStringLiteral(" \u00B7 "));
}

QVariantList ExportsModel::exports() const
{
    QVariantList rows;
    if (!m_exports)
        return rows;
    // The clock is read once for the whole list, so the relative dates of all rows are measured
    // from the same moment.
    const Date at = now();
    for (const AccountExport &exported : *m_exports) {
        rows.append(QVariantMap{{QStringLiteral("id"), exported.id},
                                {QStringLiteral("caption"), caption(exported, m_store)},
                                {QStringLiteral("detail"), detailLine(exported, at)},
                                {QStringLiteral("state"), stateWord(exported.state)}});
    }
    return rows;
}

QString ExportsModel::fileName() const
{
    return m_file.isEmpty() ? QString() : QFileInfo(m_file).fileName();
}

void ExportsModel::loadExports()
{
    if (m_store && m_store->service().liveService())
        platform::launch(this, runLoad());
}

platform::Task<void> ExportsModel::runLoad()
{
    LiveService *service = m_store->service().liveService();
    std::optional<QString> failure;
    QList<AccountExport> listed;
    try {
        listed = co_await service->exports();
    } catch (const platform::CancellationError &) {
        // Cancellation goes on unchanged and ahead of the catch-all, which would otherwise turn it
        // into a failure sentence on the pane.
        throw;
    } catch (...) {
        failure = failureSentence();
    }
    if (failure) {
        // Once a list is shown, a failed reload changes nothing.
        if (!m_exports) {
            m_loadProblem = QStringLiteral("Cinderly couldn't load your exports. ") + *failure;
            Q_EMIT changed();
        }
        co_return;
    }
    // Compares the old list with the new one, so it must come before the move below. The
    // "Preparing" status goes only when the last preparing export has ended: with two under way,
    // one becoming ready leaves it standing.
    if (anyPreparing(m_exports) && !anyPreparing(listed))
        m_status.clear();
    m_exports = std::move(listed);
    m_loadProblem.clear();
    Q_EMIT changed();
}

void ExportsModel::poll()
{
    if (anyPreparing(m_exports))
        loadExports();
}

void ExportsModel::prepareExport()
{
    if (!m_store || !m_store->service().liveService())
        return;
    // Set before the launch, so the view shows the request as under way at once and the previous
    // attempt's messages are gone.
    m_preparing = true;
    m_problem.clear();
    m_status.clear();
    Q_EMIT changed();
    platform::launch(this, runPrepare(m_format == QLatin1String("json") ? ExportFormat::json : ExportFormat::csv));
}

platform::Task<void> ExportsModel::runPrepare(ExportFormat format)
{
    LiveService *service = m_store->service().liveService();
    std::optional<QString> failure;
    std::optional<AccountExport> made;
    try {
        made = co_await service->createExport(format);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        failure = failureSentence();
    }
    if (made) {
        // The new export goes first and an older entry with its id is dropped: A, B plus a new B
        // gives B, A. If no list was loaded yet, the new export alone becomes the list and
        // loaded() turns true.
        QList<AccountExport> list{*made};
        for (const AccountExport &each : m_exports.value_or(QList<AccountExport>())) {
            if (each.id != made->id)
                list.append(each);
        }
        m_exports = std::move(list);
        m_status = QStringLiteral("Preparing your export\u2026 The download appears below when it's ready.");
    } else {
        m_problem = failure.value_or(QString());
    }
    m_preparing = false;
    Q_EMIT changed();
}

void ExportsModel::download(const QString &exportID)
{
    // A non-empty m_downloading acts as the lock for one download at a time; a second call is
    // ignored until runDownload() clears it.
    if (!m_downloading.isEmpty() || !m_exports || !m_store || !m_store->service().liveService())
        return;
    for (const AccountExport &exported : std::as_const(*m_exports)) {
        if (exported.id == exportID && exported.state == AccountExport::State::ready) {
            // The previous archive must go before m_file can be overwritten, or its path would be
            // lost and the file left on disk.
            removeDownload();
            m_downloading = exportID;
            m_received = 0;
            m_downloadProblem.clear();
            Q_EMIT changed();
            platform::launch(this, runDownload(exported));
            return;
        }
    }
}

// Takes the export by value, because a reload can replace m_exports while this coroutine is
// suspended.
platform::Task<void> ExportsModel::runDownload(AccountExport exported)
{
    LiveService *service = m_store->service().liveService();
    const QString captionText = caption(exported, m_store);
    std::optional<QString> failure;
    QString path;
    try {
        // The callback holds a bare pointer to the model, so it must not be called once the model
        // is gone.
        path = co_await service->download(exported, [this](qint64 received) {
            m_received = received;
            Q_EMIT changed();
        });
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        failure = failureSentence();
    }
    m_downloading.clear();
    if (failure)
        m_downloadProblem = captionText + QStringLiteral(" didn't download. ") + *failure;
    else
        m_file = path;
    // m_file is already set when downloaded() is emitted, since the view proposes fileName() when
    // it asks where to save.
    Q_EMIT changed();
    if (!failure)
        Q_EMIT downloaded();
}

bool ExportsModel::save(const QString &path)
{
    if (m_file.isEmpty())
        return false;
    // An empty path skips the copy and leaves this true: cancelling is not a failure.
    bool saved = true;
    if (!path.isEmpty()) {
        // A file URL is turned into a plain path. A path such as "/home/me/a.zip" has no scheme,
        // so isLocalFile() is false and the text is used as it stands.
        const QUrl url(path);
        const QString target = url.isLocalFile() ? url.toLocalFile() : path;
        const platform::FileWriteResult written = platform::copyWholeFile(m_file, target);
        if (!written) {
            m_downloadProblem = QStringLiteral("The export wasn't saved. ") + written.errorString;
            saved = false;
        }
    }
    // Also runs after a failed copy, so another try needs a new download.
    removeDownload();
    Q_EMIT changed();
    return saved;
}

void ExportsModel::removeDownload()
{
    // The path is forgotten whether or not the removal succeeds, so a repeated call does nothing.
    if (!m_file.isEmpty())
        QFile::remove(m_file);
    m_file.clear();
}

} // namespace cinderly

#include "moc_ExportsModel.cpp"
