#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qlockfile.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimer.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QThreadPool;

namespace devhttp {

class Sha256;

// One whole file of a part of a double's kept state.
struct StateFile
{
    // The file's name in the kept state.
    QString name;
    // Where the part can tell cheaply: a number that changes whenever the file's content does, so
    // that a file saved at this revision is neither copied nor written again. It is compared with
    // the revision kept from an earlier run too, so a count must go on from there rather than start
    // afresh. Without one the file is copied at every save and written when its bytes changed.
    std::optional<qint64> revision;
    // On the main thread: a copy of the file's data, encoded later on the writer thread, so that a
    // large state never holds a request up while it is turned into bytes and written.
    std::function<std::function<QByteArray()>()> snapshot;
    // For a file that only ever grows at its end, its revision counting what it holds: a copy of
    // what follows the content it had at an earlier revision, in the bytes snapshot() gives after
    // that content, so that a save appends those to the file rather than writing it again.
    std::function<std::function<QByteArray()>(qint64 revision)> appended;
};

// The files of one kept state by name, as a part reads them back.
using StateFileSet = std::map<QString, QByteArray>;

// A part of a double's kept state: one or more whole files.
struct StatePart
{
    // On the main thread: the files that hold the part now.
    std::function<std::vector<StateFile>()> files;
    // Decodes the part from the kept files into a step that puts it in place. Throws, changing
    // nothing, for files that do not decode.
    std::function<std::function<void()>(const StateFileSet &files)> restore;
    // Files of an earlier form of the part that restore() still reads, so that a state kept beside
    // the lock in the earliest layout is read with them.
    std::vector<QString> earlierFiles;
};

// The state of the development services kept across restarts, in whole files of a private
// folder: each save is one generation, its files listed in a file of their own that is replaced
// last, so that a restore takes a generation whole or not at all. A save writes only the files that
// changed, a moment after a change (and at the end), on a thread of its own; a file that only grows
// gets what was added, and the list names how much of it the generation holds. The list names the
// files that differ from a full list of an earlier generation, written again once many do, so that
// what a save writes does not grow with what it leaves as it was. No file is written larger than a
// start reads, and none under a name that is not one plain name. One process keeps a folder at a time.
class StateFiles final : public QObject
{
    Q_OBJECT

public:
    enum class Restored {
        // No state was kept: a first start, or after a reset.
        nothing,
        restored,
        // A file did not decode, or the generation's folder holds files but no list of them: the
        // whole state was set aside, and the services start afresh.
        setAside,
        // A file could not be read: every file is left as it is, and nothing is saved this run.
        unreadable,
        // Another process keeps this folder: nothing is read or saved.
        inUse,
        // The folder's lock cannot be taken or replaced (a read-only folder, a full disk): nothing
        // is read or saved.
        cannotLock,
    };

    // How long after a first change the state is written.
    static constexpr std::chrono::milliseconds saveDelay{2000};
    static constexpr qint64 largestFile = 1024LL * 1024 * 1024;

    explicit StateFiles(QString folder, QObject *parent = nullptr);
    // Writes what changed since the last save and waits for it.
    ~StateFiles() override;

    const QString &folder() const { return m_folder; }
    void add(StatePart part);
    // For tests: the largest file a start reads and a save writes, largestFile unless set.
    void setLargestFile(qint64 bytes) { m_largestFile = bytes; }

    // Takes the folder's lock, for as long as this object lives; none when it is taken, else why
    // not (inUse or cannotLock), said on stderr once with what to do.
    std::optional<Restored> lockFolder();
    // Takes the folder's lock, reads the kept generation and applies it when every part decodes.
    // Messages go to stderr.
    Restored restore();
    // Forgets the kept state (a start afresh): the files this program listed go; anything else in
    // the folder, and the set-aside states, stay.
    void clear();
    // Schedules a save; changes that follow within the delay join it.
    void changed();
    // Writes now and waits until the files are on disk.
    void saveNow();

    // Where a damaged state was set aside, after restore() said so.
    const QString &setAsideFolder() const { return m_setAside; }

    // The folder that holds the kept generation, and the file that lists it.
    static QString generationFolder(const QString &folder);
    static QString listFile(const QString &folder);

private:
    // A file of the last generation on disk.
    struct Written
    {
        QString file;
        // Of a file that grows, the bytes of it that the generation holds.
        qint64 size = 0;
        QString sha256;
        std::optional<qint64> revision;
        bool grows = false;
        // Of a file that grows: the digest of those bytes, taken on as bytes are appended.
        std::shared_ptr<const Sha256> digest;
    };
    // What the writer has confirmed on disk: the last generation's files by name, and the files of
    // the earlier layout that its first save replaces. The main thread reads it only while no save
    // is with the writer.
    struct Disk
    {
        // The full list the last generation's list names: a list names only what differs from it.
        struct FullList
        {
            QString file;
            qint64 size = 0;
            QString sha256;
            std::map<QString, Written> files;
        };

        std::mutex lock;
        std::map<QString, Written> files;
        std::optional<FullList> full;
        std::vector<QString> earlierLayout;
    };

    bool lock() { return !lockFolder(); }
    // Moves the whole kept state aside; false, and nothing is saved this run, when it stays.
    bool setAside(const QString &why, const QString &path);
    // Without a list, a generation folder that holds more than a first save left before its list
    // is set aside whole; false, and nothing is saved this run, when it stays.
    bool setAsideUnlisted();
    void save();
    // On the main thread, once the writer is done with the save of that number.
    void saved(quint64 save);

    QString m_folder;
    qint64 m_largestFile = largestFile;
    QString m_setAside;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<Restored> m_refused;
    // Set when this run may not write: the folder is another process's, or a file cannot be read.
    bool m_frozen = false;
    // Nothing is saved before the kept state was read: it would be saved over.
    bool m_read = false;
    std::vector<StatePart> m_parts;
    QTimer m_timer;
    qint64 m_generation = 0;
    // One save at a time is with the writer, so that each is decided from what the one before
    // left on disk, whether it failed or not.
    bool m_writing = false;
    // A save was due while the writer was busy.
    bool m_again = false;
    quint64 m_saves = 0;
    std::unique_ptr<QThreadPool> m_writer;
    std::shared_ptr<Disk> m_disk;
};

} // namespace devhttp
