#pragma once

// The one way a file is saved: written whole to a temporary file beside it and renamed into place
// only when every byte reached the disk. Qt's own save file keeps a small text in a buffer, meets a
// full disk only inside commit() and then still renames the short file over the old one; here every
// write goes straight to the file and is checked, and any failure discards the new file, so the old
// content stays and the caller hears why.

#include <QtCore/qfiledevice.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qstring.h>

#include <memory>
#include <optional>
#include <stdexcept>

class QSaveFile;

namespace platform {

struct WholeFileOptions
{
    // Read and write for this user alone (0600). Otherwise a new file gets what the umask gives and
    // a replaced file keeps its mode.
    bool ownerOnly = false;
    // Fails when the path names a symbolic link or anything but a regular file. Otherwise a link is
    // written through to its target, as a save to a place the user chose should be.
    bool refuseLinks = false;
    // The largest file the store that owns it reads back: a save of more is refused before anything
    // reaches the disk, and the file stays as it was. None for a file nothing reads back with a limit
    // (an export, a download).
    std::optional<qint64> largestBytes;

    // A file of the application's own: 0600, never through a link.
    static WholeFileOptions privateFile() { return {true, true}; }
};

// What the user can be told about a save that failed.
enum class FileWriteProblem {
    // The disk, or this user's share of it, has no room for the file.
    noSpace,
    // The folder or the file may not be written: its permissions, or a disk mounted read-only.
    notPermitted,
    // The new content is larger than the file's store reads back; nothing was written.
    tooLarge,
    other,
};

// How a save ended. `error` is NoError when the file holds the new content; otherwise it says what
// failed (PermissionsError when the file or its folder may not be written) and the file is as it was.
// Whoever saves reads it: a failure dropped unread is a setting or a note the user thinks is kept.
struct [[nodiscard]] FileWriteResult
{
    QFileDevice::FileError error = QFileDevice::NoError;
    // Why, for a log line or a sentence: the system's words, such as "No space left on device".
    QString errorString;
    // The system's error number behind the failure (ENOSPC, EACCES, ...); 0 when none was given.
    int systemError = 0;
    // The store's limit that the new content would have passed (WholeFileOptions::largestBytes).
    std::optional<qint64> largestBytes;

    bool ok() const { return error == QFileDevice::NoError; }
    explicit operator bool() const { return ok(); }
    FileWriteProblem problem() const;

    // The failure the system named with this error number.
    static FileWriteResult fromSystemError(int code);
    // A save refused because its content would pass the store's limit.
    static FileWriteResult pastLimit(qint64 largestBytes);
};

// A save that failed, thrown where the caller cannot go on without the file. what() gives the
// system's words only, never the path.
class FileWriteError : public std::runtime_error
{
public:
    explicit FileWriteError(FileWriteResult result);

    const FileWriteResult &result() const { return m_result; }
    FileWriteProblem problem() const { return m_result.problem(); }

private:
    FileWriteResult m_result;
};

// Replaces the file at `path` with `bytes`; more than `options.largestBytes` writes nothing.
FileWriteResult writeWholeFile(const QString &path, const QByteArray &bytes, WholeFileOptions options = {});

// Removes the files that saves of `path` left when their process ended before renaming them into
// place: "<name>.XXXXXX", six letters or digits, as the save file names them (a link itself, never
// what it points to). Only a caller that holds the lock every writer of the file takes may call it,
// or a save still running would lose its new file. False, with the reason, when one stays.
bool removeAbandonedWrites(const QString &path, QString *error = nullptr);

// Replaces the file at `target` with a copy of the file at `source`, read in pieces; a failed read
// of the source fails the copy like a failed write.
FileWriteResult copyWholeFile(const QString &source, const QString &target, WholeFileOptions options = {});

// The same save for content that arrives in pieces (a download): a device to write into, then
// commit() or, by going out of scope, nothing. Its first failed write is remembered and fails every
// later write and the commit, so a writer that does not look at each write's result still cannot
// save a short file. A write that would take the file past `options.largestBytes` is such a failure.
class WholeFileWriter final : public QIODevice
{
public:
    explicit WholeFileWriter(const QString &path, WholeFileOptions options = {});
    // Discards the new file unless it was committed.
    ~WholeFileWriter() override;
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // Makes the temporary file beside the target and opens this device for writing.
    FileWriteResult start();
    // Renames the new file into place when every write, the flush and the sync to disk succeeded;
    // otherwise discards it. Closes the device either way.
    FileWriteResult commit();
    // Discards the new file; the target stays as it was.
    void cancel();
    // The first failure so far: ok() while every write has succeeded.
    const FileWriteResult &failure() const { return m_failure; }

    bool isSequential() const override { return true; }
    // The bytes written so far.
    qint64 size() const override { return m_written; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    // Each remembers its failure (the first one stays) and gives what it remembers.
    const FileWriteResult &fail(QFileDevice::FileError error, const QString &reason, int systemError);
    // `systemError` is errno as it stood right after the save file's call failed.
    const FileWriteResult &failFromFile(QFileDevice::FileError fallback, int systemError);

    QString m_path;
    WholeFileOptions m_options;
    std::unique_ptr<QSaveFile> m_file;
    FileWriteResult m_failure;
    qint64 m_written = 0;
};

} // namespace platform
