/*
 * Picks the folder for temporary files and creates private working folders inside it. root()
 * gathers the process environment and the platform's temporary folder and passes them to
 * resolve(), which decides from its arguments and the state of the disk alone. A preferred folder
 * that cannot be prepared does not fail the caller: resolve() falls back and returns the reason as
 * text, which root() logs. makeDirectory() is stricter and throws a DomainError when the folder or
 * the new one inside it cannot be made.
 */
#include "TesselCore/TemporaryFiles.h"

#include "Platform/AppPaths.h"
#include "TesselCore/DomainError.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qset.h>
#include <QtCore/quuid.h>

#include <cerrno>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

TemporaryFiles::Environment processEnvironment()
{
    TemporaryFiles::Environment environment;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString &key : system.keys())
        environment.insert(key, system.value(key));
    return environment;
}

bool isInside(const QString &path, const QString &folder)
{
    // The added slash keeps siblings out: "/tmp/ab" is not inside "/tmp/a". Both paths must
    // already be cleaned, since this compares text only.
    return path == folder || path.startsWith(folder + u'/');
}

} // namespace

std::optional<QString> TemporaryFiles::preferredDirectory()
{
    return std::nullopt;
}

bool TemporaryFiles::isWritableDirectory(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    // S_ISDIR rules out a writable plain file. The answer holds only for this moment, so later
    // writes can still fail.
    return !folder.isEmpty() && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && ::access(path.constData(), W_OK) == 0;
}

void TemporaryFiles::prepare(const QString &folder)
{
    // errno must be read straight after the failure, before another call changes it.
    if (!platform::AppPaths::makePrivatePath(folder))
        throw DomainError::fromErrno(errno);
    // A folder that already exists may still refuse writes; this reports it here instead of at its
    // first use.
    if (!isWritableDirectory(folder))
        throw DomainError(ErrorDomain::file(), fileWriteNoPermission);
}

QString TemporaryFiles::fallbackDirectory(const Environment &environment, const QString &systemTemporary)
{
    // TMPDIR is used as written and is never created here; unset, empty or unwritable leads to the
    // system folder.
    const auto tmpdir = environment.constFind(u"TMPDIR"_s);
    if (tmpdir != environment.constEnd() && isWritableDirectory(*tmpdir))
        return *tmpdir;
    try {
        prepare(systemTemporary);
    } catch (const DomainError &) {
        // Best effort: the folder is used anyway and its users report their own failures.
    }
    return systemTemporary;
}

TemporaryFiles::Location TemporaryFiles::resolve(const std::optional<QString> &preferred, const Environment &environment,
                                                 const QString &systemTemporary)
{
    if (!preferred)
        return {fallbackDirectory(environment, systemTemporary), std::nullopt};
    try {
        prepare(*preferred);
    } catch (const DomainError &error) {
        const QString fallback = fallbackDirectory(environment, systemTemporary);
        return {fallback, u"Preferred temporary folder "_s + logSafeText(*preferred) + u" is unavailable or not writable ("_s
                              + error.domain() + u' ' + QString::number(error.code()) + u"). Using "_s
                              + logSafeText(fallback) + u'.'};
    }
    // A TMPDIR below the preferred folder wins over it. With "/data/tmp" preferred,
    // "/data/tmp/job/" gives "/data/tmp/job", while "/data/other" gives "/data/tmp".
    const auto tmpdir = environment.constFind(u"TMPDIR"_s);
    if (tmpdir != environment.constEnd()) {
        const QString standardised = QDir::cleanPath(*tmpdir);
        if (isInside(standardised, QDir::cleanPath(*preferred)) && isWritableDirectory(standardised))
            return {standardised, std::nullopt};
    }
    return {*preferred, std::nullopt};
}

QString TemporaryFiles::root()
{
    const Location location = resolve(preferredDirectory(), processEnvironment(), platform::AppPaths::temporaryFolder());
    if (location.fallbackReason) {
        // The set lives as long as the process and is shared by all threads. The lock is released
        // before the warning is written.
        static std::mutex mutex;
        static QSet<QString> reportedReasons;
        bool isNew = false;
        {
            std::lock_guard lock(mutex);
            isNew = !reportedReasons.contains(*location.fallbackReason);
            reportedReasons.insert(*location.fallbackReason);
        }
        if (isNew)
            TesselLogger(u"temporaryFiles"_s).warning(*location.fallbackReason);
    }
    return location.directory;
}

QString TemporaryFiles::makeDirectory(const QString &prefix, const std::optional<QString> &base)
{
    // The limit counts bytes, as file systems do: 100 for the prefix, 1 for the dash and 36 for
    // the UUID make at most 137, below the usual 255.
    if (prefix.isEmpty() || prefix == u"."_s || prefix == u".."_s || prefix.contains(u'/') || prefix.contains(QChar(0))
        || prefix.toUtf8().size() > 100)
        throw DomainError(ErrorDomain::file(), fileWriteInvalidFileName);
    const QString folder = base ? *base : root();
    prepare(folder);
    const QString path = QDir::cleanPath(folder) + u'/' + prefix + u'-'
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // mkdir fails when the path exists, so a folder or link already there is never taken over.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
        throw DomainError::fromErrno(errno);
    return path;
}

} // namespace tessel
