#include "Platform/UserDefaults.h"

#include "Platform/BuildInfo.h"
#include "Platform/PrivateFiles.h"
#include "Platform/WholeFileWrite.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonvalue.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qstandardpaths.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcDefaults, "platform.userdefaults")

// What a save may write; a load also reads what earlier builds wrote.
constexpr StoreFileLimit preferencesFile{UserDefaults::largestFileBytes};
constexpr StoreFileLimit earlierPreferencesFile{UserDefaults::largestEarlierFileBytes};

const QString draftPrefix = QStringLiteral("Tessel.support.draft.");

bool isDraftKey(const QString &key)
{
    return key.startsWith(draftPrefix);
}

// What one value takes of the file as a save writes it: its indented line, with the name and the
// value escaped, and the comma after it.
qint64 storedBytes(const QString &key, const QJsonValue &value)
{
    // "{\n" and "}\n" around it, less the comma a member of many has.
    return QJsonDocument(QJsonObject{{key, value}}).toJson(QJsonDocument::Indented).size() - 3;
}

QByteArray fileBytes(const QJsonObject &values)
{
    return QJsonDocument(values).toJson(QJsonDocument::Indented);
}

struct Loaded
{
    QJsonObject values;
    // False while a file that could not be read, or does not parse and could not be set aside,
    // still stands in the store's place: writing would destroy it.
    bool writable = true;
    // The drafts past their bound were taken out: the rest is saved at once.
    bool trimmed = false;
    // What each draft of `values` takes of the file, by key.
    QHash<QString, qint64> draftBytes;
};

QHash<QString, qint64> draftSizes(const QJsonObject &values)
{
    QHash<QString, qint64> sizes;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (isDraftKey(it.key()))
            sizes.insert(it.key(), storedBytes(it.key(), it.value()));
    }
    return sizes;
}

// Takes the drafts past their bound out of `values` and their sizes (draftSizes) out of
// `draftBytes`, smallest kept first so that as many as can stay do; none when they are within it.
std::optional<QJsonObject> takeDraftsPastBound(QJsonObject &values, QHash<QString, qint64> &draftBytes)
{
    QList<std::pair<qint64, QString>> drafts;
    qint64 total = 0;
    for (auto it = draftBytes.constBegin(); it != draftBytes.constEnd(); ++it) {
        drafts.append({it.value(), it.key()});
        total += it.value();
    }
    if (total <= UserDefaults::largestDraftsBytes)
        return std::nullopt;
    std::sort(drafts.begin(), drafts.end());
    QJsonObject aside;
    qint64 staying = 0;
    for (const auto &[bytes, key] : std::as_const(drafts)) {
        if (staying + bytes <= UserDefaults::largestDraftsBytes) {
            staying += bytes;
        } else {
            aside.insert(key, values.take(key));
            draftBytes.remove(key);
        }
    }
    return aside;
}

// The file's values. One that was read whole but is not a JSON object is set aside under a name
// that says so, and the store starts empty: the next save must not take what the user kept in it
// (a support draft, the installation id) with it. Behind a link a copy is kept instead, so that the
// link stays and the next save replaces its target. One that could not be read may be whole next
// time, so it stays where it is and nothing is saved over it while this store lives.
Loaded load(const QString &path)
{
    if (path.isEmpty())
        return {};
    // Like every other store no wait on a pipe in the file's place and no read without bound; a
    // link only to a file of the user's own.
    const PrivateFileRead file = earlierPreferencesFile.readThroughOwnLink(path);
    if (file.status == PrivateFileRead::Status::missing)
        return {};
    if (file.status == PrivateFileRead::Status::failed) {
        qCWarning(lcDefaults) << "cannot read the preferences file; nothing is saved over it:" << file.error;
        return {{}, false};
    }
    const QByteArray &bytes = file.bytes;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject()) {
        // Until it is saved within the limit, the file as it stands holds what the user wrote.
        QJsonObject values = document.object();
        const QHash<QString, qint64> allDrafts = draftSizes(values);
        QHash<QString, qint64> keptDrafts = allDrafts;
        const std::optional<QJsonObject> drafts = takeDraftsPastBound(values, keptDrafts);
        if ((drafts || bytes.size() > UserDefaults::largestFileBytes) && fileBytes(values).size() > UserDefaults::largestFileBytes) {
            qCWarning(lcDefaults) << "the preferences file is past" << UserDefaults::largestFileBytes
                                  << "bytes without the drafts past their share; nothing is saved over it";
            return {document.object(), false, false, allDrafts};
        }
        if (!drafts)
            return {std::move(values), true, false, std::move(keptDrafts)};
        QString error;
        const std::optional<QString> copy =
            keepCopyAside(path, QStringLiteral("drafts"), fileBytes(*drafts), QDateTime::currentMSecsSinceEpoch(), &error);
        if (!copy) {
            qCWarning(lcDefaults) << "cannot keep the support drafts past their share of the preferences aside; nothing is"
                                     " saved over the file:"
                                  << error;
            return {document.object(), false, false, allDrafts};
        }
        qCWarning(lcDefaults).noquote() << drafts->size() << "support drafts past their share of the preferences are kept in"
                                        << *copy;
        return {std::move(values), true, true, std::move(keptDrafts)};
    }
    qCWarning(lcDefaults) << "the preferences file is not a JSON object";
    QString error;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const std::optional<QString> aside = QFileInfo(path).isSymLink() ? keepUnreadableCopy(path, bytes, now, &error)
                                                                      : setAsideUnreadableFile(path, now, &error);
    if (!aside) {
        qCWarning(lcDefaults) << "cannot set the preferences file aside; nothing is saved over it:" << error;
        return {{}, false};
    }
    qCWarning(lcDefaults) << "kept the preferences file as" << *aside << "and starting empty";
    return {};
}

} // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard()
{
    static const std::shared_ptr<UserDefaults> instance = std::make_shared<UserDefaults>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
        + BuildInfo::bundleIdentifier() + u"/UserDefaults.json"_s);
    return instance;
}

QString UserDefaults::draftKeyPrefix()
{
    return draftPrefix;
}

UserDefaults::UserDefaults(QString filePath)
    : m_filePath(std::move(filePath))
{
    Loaded loaded = load(m_filePath);
    m_values = std::move(loaded.values);
    m_writable = loaded.writable;
    m_draftBytes = std::move(loaded.draftBytes);
    if (loaded.trimmed) {
        std::lock_guard lock(m_mutex);
        // A failure is said in the log; the next change saves again.
        if (saveLocked())
            qCInfo(lcDefaults) << "saved the preferences within their limit";
    }
}

QString UserDefaults::filePath() const
{
    return m_filePath;
}

bool UserDefaults::contains(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    return m_values.contains(key);
}

QStringList UserDefaults::keys() const
{
    std::lock_guard lock(m_mutex);
    return m_values.keys();
}

std::optional<bool> UserDefaults::boolValue(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    const QJsonValue value = m_values.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<double> UserDefaults::doubleValue(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    const QJsonValue value = m_values.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

std::optional<qint64> UserDefaults::integerValue(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    const QJsonValue value = m_values.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 2^63 itself is out of range; everything below it converts exactly.
    if (number != std::trunc(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(number);
}

std::optional<QString> UserDefaults::stringValue(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    const QJsonValue value = m_values.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QStringList> UserDefaults::stringListValue(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    const QJsonValue value = m_values.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList strings;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        strings.append(element.toString());
    }
    return strings;
}

FileWriteResult UserDefaults::setBool(const QString &key, bool value)
{
    std::lock_guard lock(m_mutex);
    return storeLocked(key, value);
}

FileWriteResult UserDefaults::setDouble(const QString &key, double value)
{
    std::lock_guard lock(m_mutex);
    // JSON has no spelling for these; keeping them would corrupt the file.
    if (!std::isfinite(value))
        return FileWriteResult{QFileDevice::WriteError, u"JSON has no spelling for the number"_s, 0};
    return storeLocked(key, value);
}

FileWriteResult UserDefaults::setInteger(const QString &key, qint64 value)
{
    std::lock_guard lock(m_mutex);
    return storeLocked(key, value);
}

FileWriteResult UserDefaults::setString(const QString &key, const QString &value)
{
    std::lock_guard lock(m_mutex);
    return storeLocked(key, value);
}

FileWriteResult UserDefaults::setStringList(const QString &key, const QStringList &value)
{
    std::lock_guard lock(m_mutex);
    return storeLocked(key, QJsonArray::fromStringList(value));
}

FileWriteResult UserDefaults::remove(const QString &key)
{
    std::lock_guard lock(m_mutex);
    if (!m_values.contains(key))
        return {};
    m_values.remove(key);
    m_draftBytes.remove(key);
    return saveLocked();
}

qint64 UserDefaults::draftBytesLocked() const
{
    qint64 total = 0;
    for (const qint64 bytes : m_draftBytes)
        total += bytes;
    return total;
}

FileWriteResult UserDefaults::storeLocked(const QString &key, const QJsonValue &value)
{
    const std::optional<QJsonValue> before = m_values.contains(key) ? std::optional(m_values.value(key)) : std::nullopt;
    const std::optional<qint64> draftBefore = m_draftBytes.contains(key) ? std::optional(m_draftBytes.value(key)) : std::nullopt;
    if (isDraftKey(key)) {
        const qint64 bytes = storedBytes(key, value);
        if (draftBytesLocked() - draftBefore.value_or(0) + bytes > largestDraftsBytes) {
            qCWarning(lcDefaults) << "not keeping a support draft that would take the drafts past" << largestDraftsBytes
                                  << "bytes of the preferences";
            return FileWriteResult::pastLimit(largestDraftsBytes);
        }
        m_draftBytes.insert(key, bytes);
    }
    m_values.insert(key, value);
    FileWriteResult saved = saveLocked();
    if (saved.problem() == FileWriteProblem::tooLarge) {
        // Kept, it would fail every later save too.
        if (before)
            m_values.insert(key, *before);
        else
            m_values.remove(key);
        if (draftBefore)
            m_draftBytes.insert(key, *draftBefore);
        else
            m_draftBytes.remove(key);
    }
    return saved;
}

FileWriteResult UserDefaults::saveLocked() const
{
    if (m_filePath.isEmpty())
        return {};
    const QByteArray bytes = fileBytes(m_values);
    if (bytes.size() > preferencesFile.largestBytes) {
        qCWarning(lcDefaults) << "not saving preferences of" << bytes.size() << "bytes, past the" << preferencesFile.largestBytes
                              << "a load reads";
        return FileWriteResult::pastLimit(preferencesFile.largestBytes);
    }
    if (!m_writable) {
        qCWarning(lcDefaults) << "not saving over the preferences file that does not read";
        return FileWriteResult{QFileDevice::WriteError, u"the preferences file that stands there could not be read"_s, 0};
    }
    const QString folder = QFileInfo(m_filePath).absolutePath();
    const PrivateFolder prepared = preparePrivateFolder(folder, QDateTime::currentMSecsSinceEpoch());
    if (prepared.setAside)
        qCWarning(lcDefaults) << "what stood in the place of the preferences folder is kept as" << *prepared.setAside;
    if (!prepared.handle.isOpen()) {
        qCWarning(lcDefaults) << "cannot create the preferences folder" << folder;
        return FileWriteResult::fromSystemError(prepared.error);
    }
    const FileWriteResult written = preferencesFile.writeThroughOwnLink(m_filePath, bytes);
    if (!written)
        qCWarning(lcDefaults) << "cannot save the preferences file:" << written.errorString;
    return written;
}

} // namespace platform
