// Building, summarising and discarding diagnostic archives: the tasks and the folders.

#include "TesselDiagnostics/DiagnosticArchive.h"
#include "TesselDiagnostics/DiagnosticArchiveError.h"

#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/TemporaryFiles.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qset.h>
#include <QtCore/quuid.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// The archive folders this process made and has not discarded: the only ones discard() removes.
struct ArchiveFolders
{
    std::mutex mutex;
    QSet<QString> paths;
};

ArchiveFolders &archiveFolders()
{
    static ArchiveFolders folders;
    return folders;
}

// Only composes the path, such as <root>/Tessel-Support- followed by an upper-case UUID; the
// folder itself is not made here. It is not entered in archiveFolders() either, so discard() would
// refuse it and selectLogs() has to remove it.
QString scratchFolderPath()
{
    const QString root = TemporaryFiles::root();
    TemporaryFiles::prepare(root);
    return QDir::cleanPath(root) + u'/' + DiagnosticArchive::folderPrefix() + u'-'
           + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

struct BuildRequest
{
    QString header;
    LogTimeRange range;
    QString intervalTitle;
    // Without a destination the archive gets a folder of its own, which may be discarded. A file
    // at a destination belongs to the caller and is not removed when the build is abandoned.
    std::optional<QString> destination;
    QList<SupportAttachment> attachments;
    std::shared_ptr<DiagnosticLogStore> store;
    DiagnosticArchive::Transform transform;
    // True only for an explicit range; a time frame without entries still yields a report.
    bool requiresEntries = false;
    // Set when the caller stopped waiting: a finished archive then goes at once.
    std::shared_ptr<bool> abandoned;
};

// Selects the logs, then writes the archive on a worker. The request is taken by value, so the
// coroutine keeps its own copy across every suspension.
platform::Task<DiagnosticFile> runBuild(BuildRequest request)
{
    LogSelection::Result selection = co_await DiagnosticArchive::selectLogs(request.range, request.store);
    if (request.requiresEntries && selection.summary.entryCount < 1)
        throw DiagnosticArchiveError(DiagnosticArchiveError::Case::noLogEntries);
    DiagnosticArchive::Assembly assembly{request.header,      std::move(selection), request.intervalTitle,
                                         request.range,       request.attachments,  request.transform,
                                         request.destination};
    // A named job, moved in: GCC 12 destroys a lambda made inside a co_await expression twice.
    auto write = [assembly = std::move(assembly), store = request.store] { return DiagnosticArchive::assemble(assembly, *store); };
    const DiagnosticFile file = co_await platform::runOnWorker(std::move(write));
    // Looked at only after the write, because an abandoned build runs to its end. If the caller
    // gives up later than this, awaitBuild() finds the finished build and removes the archive
    // itself.
    if (*request.abandoned) {
        if (!request.destination)
            DiagnosticArchive::discard(file.url);
        throw platform::CancellationError();
    }
    co_return file;
}

// The build runs as a task of its own, so that a caller that stops waiting neither cuts the
// selection short (its scratch folder must go) nor leaves a finished archive behind.
platform::Task<DiagnosticFile> awaitBuild(BuildRequest request)
{
    auto abandoned = std::make_shared<bool>(false);
    // Shared by both tasks: this one sets the flag, runBuild() reads it.
    request.abandoned = abandoned;
    const bool ownsArchive = !request.destination;
    const auto handle = platform::launchDetached([request = std::move(request)] { return runBuild(request); });
    std::optional<DiagnosticFile> file;
    try {
        // Only a cancellation is caught; any other failure of the build passes straight on to the
        // caller.
        file = co_await handle;
    } catch (const platform::CancellationError &) {
        *abandoned = true;
    }
    if (file)
        co_return *file;
    // Covers a build that finished before it could see the flag. One still running will see it and
    // clean up by itself. Should both discard the same archive, the second call finds the folder
    // no longer registered and does nothing.
    if (handle.isFinished() && ownsArchive) {
        try {
            DiagnosticArchive::discard(handle.result().url);
        } catch (const std::exception &) {
            // The build failed: there is nothing to remove.
        }
    }
    throw platform::CancellationError();
}

} // namespace

QString DiagnosticArchive::fileName()
{
    return u"Tessel-Support.zip"_s;
}

QString DiagnosticArchive::folderPrefix()
{
    return u"Tessel-Support"_s;
}

platform::Task<DiagnosticFile> DiagnosticArchive::build(QString header, LogTimeframe timeframe,
                                                        QList<SupportAttachment> attachments,
                                                        std::shared_ptr<DiagnosticLogStore> store, TimePoint now,
                                                        Transform transform)
{
    // The trailing null is the abandoned flag, which awaitBuild() fills in before the build
    // starts.
    return awaitBuild(BuildRequest{std::move(header), LogTimeRange::of(timeframe, now), intervalTitle(timeframe),
                                   std::nullopt, std::move(attachments), std::move(store), std::move(transform), false,
                                   nullptr});
}

platform::Task<DiagnosticFile> DiagnosticArchive::build(QString header, LogTimeRange range, QString destination,
                                                        QList<SupportAttachment> attachments,
                                                        std::shared_ptr<DiagnosticLogStore> store, Transform transform)
{
    return awaitBuild(BuildRequest{std::move(header), range, intervalTitle(std::nullopt), std::move(destination),
                                   std::move(attachments), std::move(store), std::move(transform), true, nullptr});
}

platform::Task<SupportLogSummary> DiagnosticArchive::logSummary(LogTimeframe timeframe,
                                                                std::shared_ptr<DiagnosticLogStore> store, TimePoint now)
{
    const LogTimeRange range = LogTimeRange::of(timeframe, now);
    // Detached for the same reason as a build: if the caller stops waiting, selectLogs() still
    // reaches the line that removes its scratch folder.
    const auto handle = platform::launchDetached(
        [range, store = std::move(store)]() -> platform::Task<LogSelection::Result> { return selectLogs(range, store); });
    const LogSelection::Result result = co_await handle;
    co_return result.summary;
}

platform::Task<LogSelection::Result> DiagnosticArchive::selectLogs(LogTimeRange range,
                                                                   std::shared_ptr<DiagnosticLogStore> store)
{
    const QString scratch = scratchFolderPath();
    // Locals are assigned inside the try blocks, never declared there: GCC 12 destroys a local of a
    // try block that is initialised by co_await twice.
    std::exception_ptr failure;
    // Stays empty if copying fails; the selection is then skipped.
    QStringList copies;
    LogSelection::Result result;
    try {
        copies = co_await store->copyLogFiles(scratch, range.start, range.end);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        try {
            auto select = [copies, range] { return LogSelection::select(copies, range, logByteBudget); };
            result = co_await platform::runOnWorker(std::move(select));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Runs on success and on failure alike, which is why exceptions are held back until after it.
    // The selection must not depend on the copies, since they are gone once it is returned.
    QDir(scratch).removeRecursively();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

// Checks the size twice, then picks the target and writes. The first check counts the raw report
// and attachments; the second counts the finished entries, which include the logs and whatever the
// transform and redaction changed in length.
DiagnosticFile DiagnosticArchive::assemble(const Assembly &assembly, const DiagnosticLogStore &store)
{
    const QString report =
        assembly.header + u'\n'
        + logSummaryText(assembly.selection.summary, assembly.intervalTitle, assembly.range, store);

    // The cheap check first, before any text is transformed or redacted.
    qint64 rawBytes = report.toUtf8().size();
    for (const SupportAttachment &attachment : assembly.attachments)
        rawBytes += attachment.text.toUtf8().size();
    if (rawBytes > assembly.byteLimit)
        throw DiagnosticArchiveError(DiagnosticArchiveError::Case::tooLarge);

    const QList<ZipEntry> list = entries(report, assembly.attachments, assembly.selection.logs, assembly.transform);
    // A plain ZIP file counts its entries in 16 bits, so 65,535 is the highest number it can
    // state.
    if (list.size() > maximumEntries)
        throw DiagnosticArchiveError(DiagnosticArchiveError::Case::tooLarge);
    qint64 estimate = 22;
    // The name counts twice because a ZIP file holds it in the local header and again in the
    // central directory. A lone report.txt of 1,000 bytes comes to 22 + 1,000 + 2 * 10 + 100 =
    // 1,142.
    for (const ZipEntry &entry : list)
        estimate += entry.data.size() + 2 * entry.name.toUtf8().size() + 100;
    if (estimate > assembly.byteLimit)
        throw DiagnosticArchiveError(DiagnosticArchiveError::Case::tooLarge);

    QString target;
    if (assembly.destination) {
        target = *assembly.destination;
    } else {
        const QString folder = TemporaryFiles::makeDirectory(folderPrefix());
        {
            // Registered before anything is written, because discard() removes only registered
            // folders and is needed below if the write fails.
            std::lock_guard lock(archiveFolders().mutex);
            archiveFolders().paths.insert(folder);
        }
        target = folder + u'/' + fileName();
    }
    const QByteArray bytes = zipData(list);
    try {
        return DiagnosticFile::write(bytes, target);
    } catch (...) {
        // Takes the new folder along with whatever was written to it; a caller's destination is
        // left as it is.
        if (!assembly.destination)
            discard(target);
        throw;
    }
}

// Three tests must pass before anything is deleted: the file's name, the folder's prefix and the
// folder's entry in archiveFolders(). The first two need no lock and turn away unrelated paths
// early.
void DiagnosticArchive::discard(const QString &archive)
{
    const QFileInfo info(archive);
    if (info.fileName() != fileName())
        return;
    // The lookup below compares whole strings, so the path is made absolute and rid of parts such
    // as "..". The folder was registered just as makeDirectory() returned it, and that form has to
    // match.
    const QString folder = QDir::cleanPath(info.absolutePath());
    if (!QFileInfo(folder).fileName().startsWith(folderPrefix() + u'-'))
        return;
    {
        std::lock_guard lock(archiveFolders().mutex);
        // A folder of that name that this process did not make for an archive may be anybody's.
        if (!archiveFolders().paths.remove(folder))
            return;
    }
    // Outside the lock, so a slow removal holds up no other build. Taking the entry out first
    // means that of two simultaneous calls only one gets here.
    QDir(folder).removeRecursively();
}

} // namespace tessel
