#include "DevServices/Http/StateFiles.h"

#include "Platform/Json/Json.h"
#include "Platform/PrivateFiles.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsysinfo.h>
#include <QtCore/qthreadpool.h>

#include <boost/describe/class.hpp>

#include <openssl/evp.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <set>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace devhttp {

namespace {

namespace json = platform::json;

// One file of a generation as its list names it.
struct ListedFile
{
    QString name;
    QString file;
    // Of a file that grows, the bytes of it that the generation holds: a save that ended before its
    // list may have appended more.
    qint64 size = 0;
    QString sha256;
    std::optional<qint64> revision;
    std::optional<bool> grows;
};
BOOST_DESCRIBE_STRUCT(ListedFile, (), (name, file, size, sha256, revision, grows))

// A full list of a generation's files, which the lists of later generations name.
struct ListedFullList
{
    QString file;
    qint64 size = 0;
    QString sha256;
};
BOOST_DESCRIBE_STRUCT(ListedFullList, (), (file, size, sha256))

struct GenerationList
{
    // Version 1 lists every file; version 2 names a full list and lists what differs from it, or,
    // without one, is a full list itself.
    static constexpr int earlierVersion = 1;
    static constexpr int currentVersion = 2;
    int version = currentVersion;
    qint64 generation = 0;
    std::optional<ListedFullList> full;
    std::vector<ListedFile> files;
    // The full list's files that this generation no longer holds.
    std::optional<std::vector<QString>> removed;
};
BOOST_DESCRIBE_STRUCT(GenerationList, (), (version, generation, full, files, removed))

const QString listName = u"generation.json"_s;
// The full lists, "generation-full.7.json": a list names the files that differ from one, so that
// what a save writes does not grow with the files it leaves as they were.
const QString fullListStem = u"generation-full."_s;
// Written before a save writes its files and removed once it is done: what a save that ended
// before its list left behind.
const QString pendingName = u"saving.json"_s;

// The files a save names before it writes them.
struct PendingList
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    qint64 generation = 0;
    std::vector<QString> files;
};
BOOST_DESCRIBE_STRUCT(PendingList, (), (version, generation, files))

QString sha256Of(QByteArrayView bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), std::size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

// "cinderly-smokers.json" of generation 7 is written as "cinderly-smokers.7.json": a new name, so
// that the generation before keeps its own file until the new list replaces it.
QString fileOfGeneration(const QString &name, qint64 generation)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stamp = u"."_s + QString::number(generation);
    return dot <= 0 ? name + stamp : name.left(dot) + stamp + name.mid(dot);
}

bool isPlainName(const QString &file)
{
    return !file.isEmpty() && !file.contains(u'/') && !file.contains(QChar(0)) && file != u"."_s && file != u".."_s
        && file != listName && file != pendingName;
}

QString fullListFile(qint64 generation)
{
    return fullListStem + QString::number(generation) + u".json"_s;
}

bool isFullListFile(const QString &file)
{
    static const QRegularExpression pattern(u"^"_s + QRegularExpression::escape(fullListStem) + uR"(\d+\.json$)"_s);
    return pattern.match(file).hasMatch();
}

// How many files a list may name beside the full list before a save writes a full list again: a
// share of it, so that each file that changes costs later saves a line and the full lists a few.
std::size_t listedApartAtMost(std::size_t fullFiles)
{
    return 16 + fullFiles / 16;
}

// A part's name makes the names of its files in the folder: it must be one plain name that is none
// of the lists'.
bool isPlainPartName(const QString &name)
{
    return isPlainName(name) && !name.startsWith(fullListStem);
}

// A name as a message can show it, whatever it holds.
QString quoted(const QString &name)
{
    return QString::fromUtf8(json::encode(name, json::Form::Cinderly));
}

// The files the last save named before it wrote them; none when it named none that can be read.
std::vector<QString> unfinishedFiles(const QString &kept, qint64 largestFile)
{
    const platform::PrivateFileRead read = platform::readPrivateFile(QDir(kept).filePath(pendingName), largestFile);
    if (read.status != platform::PrivateFileRead::Status::read)
        return {};
    try {
        PendingList pending = json::decode<PendingList>(read.bytes);
        std::erase_if(pending.files, [](const QString &file) { return !isPlainName(file); });
        return pending.files;
    } catch (const std::exception &) {
        return {};
    }
}

// What the kept list names: every file of the generation, through the full list it names.
struct Listing
{
    enum class Status {
        missing,
        read,
        // A list does not decode, or names what is not there as it was saved.
        damaged,
        // A list cannot be read.
        unreadable,
    };
    Status status = Status::missing;
    // Of a list that is damaged or cannot be read: which file, and why.
    QString path;
    QString why;
    qint64 generation = 0;
    // By name.
    std::map<QString, ListedFile> files;
    std::optional<ListedFullList> full;
    // What the full list names, by name.
    std::map<QString, ListedFile> fullFiles;
};

Listing readListing(const QString &kept, qint64 largestFile)
{
    Listing listing;
    const auto fail = [&](Listing::Status status, const QString &path, const QString &why) {
        listing.status = status;
        listing.path = path;
        listing.why = why;
        return listing;
    };
    // One list: the kept one, or the full one it names.
    const auto read = [&](const QString &path, GenerationList &list, const std::optional<ListedFullList> &expected) {
        const platform::PrivateFileRead bytes = platform::readPrivateFile(path, largestFile);
        if (bytes.status == platform::PrivateFileRead::Status::failed) {
            fail(Listing::Status::unreadable, path, bytes.error);
            return false;
        }
        if (bytes.status == platform::PrivateFileRead::Status::missing) {
            if (expected)
                fail(Listing::Status::damaged, path, u"it is missing"_s);
            return false;
        }
        if (expected && (bytes.bytes.size() != expected->size || sha256Of(bytes.bytes) != expected->sha256)) {
            fail(Listing::Status::damaged, path, u"it is not the file that was saved"_s);
            return false;
        }
        try {
            list = json::decode<GenerationList>(bytes.bytes);
            if (list.version != GenerationList::currentVersion && (expected || list.version != GenerationList::earlierVersion))
                throw std::runtime_error("a list of another version");
            if (expected && list.full)
                throw std::runtime_error("a full list that names another");
        } catch (const std::exception &error) {
            fail(Listing::Status::damaged, path, QString::fromUtf8(error.what()));
            return false;
        }
        return true;
    };
    GenerationList list;
    const QString listPath = QDir(kept).filePath(listName);
    if (!read(listPath, list, std::nullopt))
        return listing;
    listing.generation = list.generation;
    if (list.full) {
        if (!isFullListFile(list.full->file))
            return fail(Listing::Status::damaged, listPath, u"it names "_s + quoted(list.full->file));
        GenerationList full;
        if (!read(QDir(kept).filePath(list.full->file), full, list.full))
            return listing;
        for (ListedFile &each : full.files)
            listing.fullFiles[each.name] = each;
        listing.files = listing.fullFiles;
        for (const QString &name : list.removed.value_or(std::vector<QString>()))
            listing.files.erase(name);
        listing.full = list.full;
    }
    for (ListedFile &each : list.files)
        listing.files[each.name] = std::move(each);
    listing.status = Listing::Status::read;
    return listing;
}

bool makePrivateFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Writes the bytes into the file at the offset and ends it there, on disk before it returns; what
// the file holds before the offset stays as it is. The error says why it failed.
bool writePrivateFileAt(const QString &path, qint64 offset, const QByteArray &bytes, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *error = systemError(errno);
        return false;
    }
    const auto fail = [&](const QString &why) {
        *error = why;
        ::close(fd);
        return false;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return fail(systemError(errno));
    if (!S_ISREG(info.st_mode))
        return fail(u"it is not a regular file"_s);
    if (info.st_size < offset)
        return fail(u"it is shorter than the kept state says"_s);
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t count = ::pwrite(fd, bytes.constData() + done, std::size_t(bytes.size() - done), off_t(offset + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return fail(systemError(count < 0 ? errno : EIO));
        done += count;
    }
    if (::ftruncate(fd, off_t(offset + bytes.size())) != 0 || ::fdatasync(fd) != 0)
        return fail(systemError(errno));
    if (::close(fd) != 0) {
        *error = systemError(errno);
        return false;
    }
    return true;
}

QString pastTheLimit(const QString &name, qint64 size, qint64 limit)
{
    return name + u" would be "_s + QString::number(size) + u" bytes, past the "_s + QString::number(limit)
        + u" that a start reads back"_s;
}

bool processLives(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Why a file cannot be written in the folder, as the system says it: a small one is tried.
QString whyNotWritable(const QString &folder)
{
    const QString probe = QDir(folder).filePath(u".in-use.lock.probe"_s);
    QString why;
    if (platform::writePrivateFile(probe, QByteArray(64, 'x'), &why)) {
        platform::removePrivateFile(probe);
        return u"the lock file could not be written"_s;
    }
    return why;
}

void saidUnreadable(const QString &path, const QString &why)
{
    std::fprintf(stderr,
                 "cinderly-dev-services: cannot read %s (%s); the kept state is left as it is and nothing is saved "
                 "this run: move that file away, or start with --reset to forget the state\n",
                 qPrintable(path), qPrintable(why));
}

} // namespace

// A SHA-256 digest taken on as bytes arrive.
class Sha256
{
public:
    Sha256() : m_context(EVP_MD_CTX_new())
    {
        if (!m_context || EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 is not available");
    }
    Sha256(const Sha256 &other) : m_context(EVP_MD_CTX_new())
    {
        if (!m_context || EVP_MD_CTX_copy_ex(m_context, other.m_context) != 1)
            throw std::runtime_error("SHA-256 is not available");
    }
    Sha256 &operator=(const Sha256 &) = delete;
    ~Sha256() { EVP_MD_CTX_free(m_context); }

    void add(QByteArrayView bytes)
    {
        if (EVP_DigestUpdate(m_context, bytes.data(), std::size_t(bytes.size())) != 1)
            throw std::runtime_error("SHA-256 failed");
    }
    // The digest of what was added so far, in hexadecimal; more may be added after.
    QString hex() const
    {
        Sha256 end(*this);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(end.m_context, digest, &length) != 1)
            throw std::runtime_error("SHA-256 failed");
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
    }

private:
    EVP_MD_CTX *m_context;
};

StateFiles::StateFiles(QString folder, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_writer(std::make_unique<QThreadPool>())
    , m_disk(std::make_shared<Disk>())
{
    // One writer, so that two saves never cross.
    m_writer->setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    m_timer.setInterval(saveDelay);
    connect(&m_timer, &QTimer::timeout, this, &StateFiles::save);
}

StateFiles::~StateFiles()
{
    saveNow();
}

QString StateFiles::generationFolder(const QString &folder)
{
    return QDir(folder).filePath(u"kept"_s);
}

QString StateFiles::listFile(const QString &folder)
{
    return QDir(generationFolder(folder)).filePath(listName);
}

void StateFiles::add(StatePart part)
{
    m_parts.push_back(std::move(part));
}

std::optional<StateFiles::Restored> StateFiles::lockFolder()
{
    if (m_lock)
        return std::nullopt;
    // Refused once already: said so then.
    if (m_refused)
        return m_refused;
    const QString remedy = u"the development services stop: free space on its disk or make it writable and start them "_s
                           u"again, or give them another --state-folder"_s;
    if (!makePrivateFolder(m_folder)) {
        std::fprintf(stderr, "cinderly-dev-services: cannot make %s (%s); %s\n", qPrintable(m_folder),
                     qPrintable(whyNotWritable(QFileInfo(m_folder).absolutePath())), qPrintable(remedy));
        return m_refused = Restored::cannotLock;
    }
    auto lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(u"in-use.lock"_s));
    // Held for as long as the services run: only a process that is gone leaves it behind.
    lock->setStaleLockTime(0);
    if (lock->tryLock()) {
        m_lock = std::move(lock);
        return std::nullopt;
    }
    qint64 pid = 0;
    QString host, application;
    const bool held = lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &application);
    const bool here = host == QSysInfo::machineHostName();
    if (held && (!here || processLives(pid))) {
        const QString where = here ? QString() : u" on "_s + host;
        std::fprintf(stderr,
                     "cinderly-dev-services: %s is in use by another cinderly-dev-services (process %lld%s); stop that one "
                     "first, or give this one another --state-folder\n",
                     qPrintable(m_folder), static_cast<long long>(pid), qPrintable(where));
        return m_refused = Restored::inUse;
    }
    // A lock that nobody holds, or none, and no new one could be written.
    const QString why = whyNotWritable(m_folder);
    if (held)
        std::fprintf(stderr,
                     "cinderly-dev-services: %s holds the lock of cinderly-dev-services process %lld, which has ended, and it "
                     "cannot be replaced (%s); %s\n",
                     qPrintable(m_folder), static_cast<long long>(pid), qPrintable(why), qPrintable(remedy));
    else
        std::fprintf(stderr, "cinderly-dev-services: cannot lock %s (%s); %s\n", qPrintable(m_folder), qPrintable(why),
                     qPrintable(remedy));
    return m_refused = Restored::cannotLock;
}

bool StateFiles::setAside(const QString &why, const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss-zzz"_s);
    QString aside = QDir(m_folder).filePath(u"damaged-"_s + stamp);
    for (int again = 2; QFileInfo::exists(aside); ++again)
        aside = QDir(m_folder).filePath(u"damaged-"_s + stamp + u"-"_s + QString::number(again));
    bool moved = false;
    std::vector<QString> earlier = std::exchange(m_disk->earlierLayout, {});
    if (earlier.empty()) {
        // One rename: the generation's files refer to each other and go together.
        moved = QDir().rename(generationFolder(m_folder), aside);
    } else if (makePrivateFolder(aside)) {
        moved = true;
        for (const QString &file : earlier)
            moved = QDir().rename(file, QDir(aside).filePath(QFileInfo(file).fileName())) && moved;
    }
    if (!moved) {
        // Saving over it would lose it: nothing is written this run.
        m_frozen = true;
        std::fprintf(stderr,
                     "cinderly-dev-services: %s is damaged (%s) and the state cannot be set aside; it is left as it "
                     "is and nothing is saved this run: move %s away, or start with --reset\n",
                     qPrintable(path), qPrintable(why), qPrintable(m_folder));
        return false;
    }
    m_setAside = aside;
    std::fprintf(stderr, "cinderly-dev-services: %s is damaged (%s); the whole kept state is set aside in %s, starting afresh\n",
                 qPrintable(path), qPrintable(why), qPrintable(aside));
    return true;
}

StateFiles::Restored StateFiles::restore()
{
    if (const std::optional<Restored> refused = lockFolder()) {
        m_frozen = true;
        return *refused;
    }
    // From here on a save writes what this run holds, unless the kept state is left as it is.
    m_read = true;
    StateFileSet files;
    std::map<QString, Written> written;
    const QString kept = generationFolder(m_folder);
    const QString list = listFile(m_folder);
    const Listing listing = readListing(kept, m_largestFile);
    if (listing.status == Listing::Status::unreadable) {
        m_frozen = true;
        saidUnreadable(listing.path, listing.why);
        return Restored::unreadable;
    }
    if (listing.status == Listing::Status::damaged)
        return setAside(listing.why, listing.path) ? Restored::setAside : Restored::unreadable;
    if (listing.status == Listing::Status::read) {
        // Every file is read before any is judged: one that cannot be read leaves all of them alone.
        std::optional<std::pair<QString, QString>> damage;
        for (const auto &[name, each] : listing.files) {
            if (!isPlainName(each.file) || isFullListFile(each.file)) {
                damage = {list, u"it names "_s + quoted(each.file)};
                continue;
            }
            const QString path = QDir(kept).filePath(each.file);
            platform::PrivateFileRead read = platform::readPrivateFile(path, m_largestFile);
            if (read.status == platform::PrivateFileRead::Status::failed) {
                m_frozen = true;
                saidUnreadable(path, read.error);
                return Restored::unreadable;
            }
            const bool grows = each.grows.value_or(false);
            std::shared_ptr<Sha256> digest;
            if (read.status == platform::PrivateFileRead::Status::read && grows && read.bytes.size() >= each.size) {
                // What a save appended after the list was written is not of this generation.
                read.bytes.truncate(qsizetype(each.size));
                digest = std::make_shared<Sha256>();
                digest->add(read.bytes);
            }
            if (read.status == platform::PrivateFileRead::Status::missing)
                damage = {path, u"it is missing"_s};
            else if (read.bytes.size() != each.size || (digest ? digest->hex() : sha256Of(read.bytes)) != each.sha256)
                damage = {path, u"it is not the file that was saved"_s};
            else
                files[each.name] = std::move(read.bytes);
            written[each.name] = {each.file, each.size, each.sha256, each.revision, grows, std::move(digest)};
        }
        if (damage) {
            return setAside(damage->second, damage->first) ? Restored::setAside : Restored::unreadable;
        }
        m_generation = listing.generation;
        if (listing.full) {
            Disk::FullList full{listing.full->file, listing.full->size, listing.full->sha256, {}};
            for (const auto &[name, each] : listing.fullFiles)
                full.files[name] = {each.file, each.size, each.sha256, each.revision, each.grows.value_or(false), nullptr};
            m_disk->full = std::move(full);
        }
    } else {
        if (!setAsideUnlisted())
            return Restored::unreadable;
        // The earlier layout: one file per part beside the lock, read as one state.
        for (const StatePart &part : m_parts) {
            QStringList names(part.earlierFiles.begin(), part.earlierFiles.end());
            for (const StateFile &file : part.files())
                names.append(file.name);
            for (const QString &name : std::as_const(names)) {
                if (!isPlainPartName(name))
                    continue;
                const QString path = QDir(m_folder).filePath(name);
                platform::PrivateFileRead read = platform::readPrivateFile(path, m_largestFile);
                if (read.status == platform::PrivateFileRead::Status::failed) {
                    m_frozen = true;
                    saidUnreadable(path, read.error);
                    return Restored::unreadable;
                }
                if (read.status == platform::PrivateFileRead::Status::read) {
                    files[name] = std::move(read.bytes);
                    m_disk->earlierLayout.push_back(path);
                }
            }
        }
        if (files.empty())
            return m_setAside.isEmpty() ? Restored::nothing : Restored::setAside;
    }
    std::vector<std::function<void()>> steps;
    for (const StatePart &part : m_parts) {
        try {
            steps.push_back(part.restore(files));
        } catch (const std::exception &error) {
            // Nothing of a state that is not whole.
            const QString where = m_disk->earlierLayout.empty() ? kept : m_folder;
            return setAside(QString::fromUtf8(error.what()), where) ? Restored::setAside : Restored::unreadable;
        }
    }
    for (const std::function<void()> &step : steps) {
        if (step)
            step();
    }
    // What a save that ended before its list wrote is no file of the kept generation.
    std::set<QString> listedFiles;
    for (const auto &[name, each] : written)
        listedFiles.insert(each.file);
    if (m_disk->full)
        listedFiles.insert(m_disk->full->file);
    for (const QString &file : unfinishedFiles(kept, m_largestFile)) {
        if (!listedFiles.count(file))
            platform::removePrivateFile(QDir(kept).filePath(file));
    }
    platform::removePrivateFile(QDir(kept).filePath(pendingName));
    m_disk->files = std::move(written);
    return Restored::restored;
}

bool StateFiles::setAsideUnlisted()
{
    const QString kept = generationFolder(m_folder);
    const QStringList present = QDir(kept).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (present.isEmpty())
        return true;
    // A first save that ended before its list left only what it named beforehand: nothing is lost.
    const std::vector<QString> unfinished = unfinishedFiles(kept, m_largestFile);
    const std::set<QString> ours(unfinished.begin(), unfinished.end());
    if (std::all_of(present.begin(), present.end(), [&](const QString &file) { return file == pendingName || ours.count(file); })) {
        for (const QString &file : present)
            platform::removePrivateFile(QDir(kept).filePath(file));
        return true;
    }
    return setAside(u"it holds files but no list of the kept ones"_s, kept);
}

void StateFiles::clear()
{
    if (!lock()) {
        m_frozen = true;
        return;
    }
    const QString kept = generationFolder(m_folder);
    if (!QFileInfo(kept).isDir() || QFileInfo(kept).isSymLink()) {
        if (!platform::removePrivateFile(kept))
            std::fprintf(stderr, "cinderly-dev-services: cannot remove %s\n", qPrintable(kept));
    } else {
        // Only what this program listed goes: anything else put there stays, and is set aside at the next start.
        std::vector<QString> ours = unfinishedFiles(kept, m_largestFile);
        // A list that does not read names nothing for sure: the whole folder is set aside at the next start.
        const Listing listing = readListing(kept, m_largestFile);
        const bool known = listing.status == Listing::Status::missing || listing.status == Listing::Status::read;
        for (const auto &[name, each] : listing.files)
            ours.push_back(each.file);
        if (listing.full)
            ours.push_back(listing.full->file);
        if (known) {
            for (const QString &file : ours) {
                if (isPlainName(file))
                    platform::removePrivateFile(QDir(kept).filePath(file));
            }
            platform::removePrivateFile(QDir(kept).filePath(pendingName));
            platform::removePrivateFile(listFile(m_folder));
            QDir().rmdir(kept);
        }
    }
    // The earlier layout's files beside the lock.
    for (const StatePart &part : m_parts) {
        QStringList names(part.earlierFiles.begin(), part.earlierFiles.end());
        for (const StateFile &file : part.files())
            names.append(file.name);
        for (const QString &name : std::as_const(names)) {
            QString why;
            if (!isPlainPartName(name))
                continue;
            if (!platform::removePrivateFile(QDir(m_folder).filePath(name), &why))
                std::fprintf(stderr, "cinderly-dev-services: cannot remove %s: %s\n", qPrintable(name), qPrintable(why));
        }
    }
    m_disk->files.clear();
    m_disk->full.reset();
}

void StateFiles::changed()
{
    // Not restarted by later changes: a service that changes every second still saves.
    if (!m_frozen && !m_timer.isActive())
        m_timer.start();
}

void StateFiles::saveNow()
{
    m_timer.stop();
    m_writer->waitForDone();
    m_writing = m_again = false;
    save();
    m_writer->waitForDone();
    m_writing = false;
}

void StateFiles::saved(quint64 save)
{
    // A save that saveNow() waited for is done with already.
    if (save != m_saves || !m_writing)
        return;
    m_writing = false;
    if (std::exchange(m_again, false))
        this->save();
}

void StateFiles::save()
{
    if (m_frozen || !m_read || !lock())
        return;
    if (m_writing) {
        m_again = true;
        return;
    }
    enum class Write {
        // The file stands on disk as this save would write it.
        none,
        whole,
        // What follows the file's content on disk.
        appended,
    };
    struct Entry
    {
        QString name;
        std::optional<qint64> revision;
        Write write = Write::none;
        std::function<QByteArray()> encode;
        bool grows = false;
    };
    std::vector<Entry> entries;
    {
        const std::lock_guard<std::mutex> guard(m_disk->lock);
        for (const StatePart &part : m_parts) {
            for (StateFile &file : part.files()) {
                const auto was = m_disk->files.find(file.name);
                const Written *onDisk = was == m_disk->files.end() ? nullptr : &was->second;
                const bool grows = bool(file.appended);
                if (file.revision && onDisk && onDisk->revision == file.revision)
                    entries.push_back({std::move(file.name), file.revision, Write::none, {}, grows});
                else if (file.revision && grows && onDisk && onDisk->grows && onDisk->digest && onDisk->revision
                         && *onDisk->revision < *file.revision)
                    entries.push_back({file.name, file.revision, Write::appended, file.appended(*onDisk->revision), grows});
                else
                    entries.push_back({file.name, file.revision, Write::whole, file.snapshot(), grows});
            }
        }
    }
    const qint64 generation = ++m_generation;
    const quint64 save = ++m_saves;
    m_writing = true;
    m_writer->start([this, entries = std::move(entries), generation, save, folder = m_folder, disk = m_disk,
                     limit = m_largestFile] {
        const std::lock_guard<std::mutex> guard(disk->lock);
        const QString kept = generationFolder(folder);
        std::map<QString, Written> next;
        std::vector<QString> made;
        QString failure;
        // A name from an id of outside must not lead out of the folder.
        for (const Entry &entry : entries) {
            if (!isPlainPartName(entry.name)) {
                failure = quoted(entry.name) + u" is not a plain file name"_s;
                break;
            }
        }
        if (failure.isEmpty() && !makePrivateFolder(kept))
            failure = u"cannot make "_s + kept;
        // An append names no file of its own: what the kept list says of the file stays as it is. A
        // full list the save may write is named too.
        PendingList pending{PendingList::currentVersion, generation, {fullListFile(generation)}};
        for (const Entry &entry : entries) {
            if (entry.write == Write::whole)
                pending.files.push_back(fileOfGeneration(entry.name, generation));
        }
        // A list written whole, within the limit; why not, else nothing.
        const auto writeList = [&](const QString &file, const QByteArray &bytes, const QString &what) -> QString {
            QString why;
            if (bytes.size() > limit)
                return pastTheLimit(file, bytes.size(), limit);
            if (!platform::writePrivateFile(QDir(kept).filePath(file), bytes, &why))
                return u"cannot write "_s + what + u": "_s + why;
            return {};
        };
        bool announced = false;
        const auto announce = [&] {
            failure = writeList(pendingName, json::encode(pending, json::Form::Cinderly), u"the list of the files it writes"_s);
            announced = true;
        };
        if (failure.isEmpty() && pending.files.size() > 1)
            announce();
        // The full list the generation's list names.
        std::optional<Disk::FullList> full = disk->full;
        // Nothing thrown here may leave the writer's thread: it fails the save.
        try {
            for (const Entry &entry : entries) {
                if (!failure.isEmpty())
                    break;
                const auto was = disk->files.find(entry.name);
                if (entry.write == Write::none) {
                    next[entry.name] = was->second;
                    continue;
                }
                QByteArray bytes;
                try {
                    bytes = entry.encode();
                } catch (const std::exception &error) {
                    failure = u"cannot encode "_s + entry.name + u": "_s + QString::fromUtf8(error.what());
                    break;
                }
                if (entry.write == Write::appended) {
                    const Written &onDisk = was->second;
                    const qint64 size = onDisk.size + bytes.size();
                    if (size > limit) {
                        failure = pastTheLimit(entry.name, size, limit);
                        break;
                    }
                    auto digest = std::make_shared<Sha256>(*onDisk.digest);
                    digest->add(bytes);
                    QString why;
                    if (!writePrivateFileAt(QDir(kept).filePath(onDisk.file), onDisk.size, bytes, &why)) {
                        failure = u"cannot add to "_s + onDisk.file + u": "_s + why;
                        break;
                    }
                    next[entry.name] = {onDisk.file, size, digest->hex(), entry.revision, true, std::move(digest)};
                    continue;
                }
                if (bytes.size() > limit) {
                    failure = pastTheLimit(entry.name, bytes.size(), limit);
                    break;
                }
                std::shared_ptr<Sha256> digest;
                if (entry.grows) {
                    digest = std::make_shared<Sha256>();
                    digest->add(bytes);
                }
                const QString sha256 = digest ? digest->hex() : sha256Of(bytes);
                if (was != disk->files.end() && was->second.sha256 == sha256 && was->second.size == bytes.size()
                    && was->second.grows == entry.grows) {
                    next[entry.name] = was->second;
                    next[entry.name].revision = entry.revision;
                    next[entry.name].digest = std::move(digest);
                    continue;
                }
                const QString file = fileOfGeneration(entry.name, generation);
                QString why;
                if (!platform::writePrivateFile(QDir(kept).filePath(file), bytes, &why)) {
                    failure = u"cannot write "_s + file + u": "_s + why;
                    break;
                }
                made.push_back(file);
                next[entry.name] = {file, bytes.size(), sha256, entry.revision, entry.grows, std::move(digest)};
            }
            if (failure.isEmpty()) {
                const auto listed = [](const QString &name, const Written &each) {
                    return ListedFile{name, each.file, each.size, each.sha256, each.revision,
                                      each.grows ? std::optional<bool>(true) : std::nullopt};
                };
                const auto sameListing = [](const Written &one, const Written &other) {
                    return one.file == other.file && one.size == other.size && one.sha256 == other.sha256
                        && one.revision == other.revision && one.grows == other.grows;
                };
                GenerationList list{GenerationList::currentVersion, generation, std::nullopt, {}, std::nullopt};
                std::vector<QString> removed;
                if (full) {
                    for (const auto &[name, each] : next) {
                        const auto was = full->files.find(name);
                        if (was == full->files.end() || !sameListing(was->second, each))
                            list.files.push_back(listed(name, each));
                    }
                    for (const auto &[name, each] : full->files) {
                        if (!next.count(name))
                            removed.push_back(name);
                    }
                }
                if (!full || list.files.size() + removed.size() > listedApartAtMost(full->files.size())) {
                    // A full list again, which the lists of the saves after it name.
                    GenerationList whole{GenerationList::currentVersion, generation, std::nullopt, {}, std::nullopt};
                    for (const auto &[name, each] : next)
                        whole.files.push_back(listed(name, each));
                    const QByteArray bytes = json::encode(whole, json::Form::Cinderly);
                    const QString file = fullListFile(generation);
                    if (!announced)
                        announce();
                    if (failure.isEmpty())
                        failure = writeList(file, bytes, file);
                    if (failure.isEmpty()) {
                        made.push_back(file);
                        full = Disk::FullList{file, bytes.size(), sha256Of(bytes), {}};
                        for (const auto &[name, each] : next)
                            full->files[name] = {each.file, each.size, each.sha256, each.revision, each.grows, nullptr};
                        list.files.clear();
                        removed.clear();
                    }
                }
                if (failure.isEmpty()) {
                    list.full = ListedFullList{full->file, full->size, full->sha256};
                    if (!removed.empty())
                        list.removed = std::move(removed);
                    // The step that makes the generation the kept one.
                    failure = writeList(listName, json::encode(list, json::Form::Cinderly), u"the list of files"_s);
                }
            }
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        // Once the list is written, or what the save wrote is gone again, nothing is left unfinished.
        const auto finished = [&] { platform::removePrivateFile(QDir(kept).filePath(pendingName)); };
        if (!failure.isEmpty()) {
            for (const QString &file : made)
                platform::removePrivateFile(QDir(kept).filePath(file));
            finished();
            std::fprintf(stderr, "cinderly-dev-services: cannot save the state (%s); the last saved state stays\n",
                         qPrintable(failure));
        } else {
            // Only files the generation before listed go, those the new one replaced: anything else
            // in the folder is no file of this program's.
            std::set<QString> listed;
            for (const auto &[name, each] : next)
                listed.insert(each.file);
            if (full)
                listed.insert(full->file);
            for (const auto &[name, each] : disk->files) {
                if (!listed.count(each.file))
                    platform::removePrivateFile(QDir(kept).filePath(each.file));
            }
            if (disk->full && !listed.count(disk->full->file))
                platform::removePrivateFile(QDir(kept).filePath(disk->full->file));
            disk->files = std::move(next);
            disk->full = std::move(full);
            finished();
            for (const QString &path : std::exchange(disk->earlierLayout, {}))
                platform::removePrivateFile(path);
        }
        QMetaObject::invokeMethod(this, [this, save] { saved(save); }, Qt::QueuedConnection);
    });
}

} // namespace devhttp

#include "moc_StateFiles.cpp"
