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

#include <cmath>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcDefaults, "platform.userdefaults")

// What a load reads is what a save may write.
constexpr StoreFileLimit preferencesFile{UserDefaults::largestFileBytes};

struct Loaded
{
    QJsonObject values;
    // False while a file that could not be read, or does not parse and could not be set aside,
    // still stands in the store's place: writing would destroy it.
    bool writable = true;
};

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
    const PrivateFileRead file = preferencesFile.readThroughOwnLink(path);
    if (file.status == PrivateFileRead::Status::missing)
        return {};
    if (file.status == PrivateFileRead::Status::failed) {
        qCWarning(lcDefaults) << "cannot read the preferences file; nothing is saved over it:" << file.error;
        return {{}, false};
    }
    const QByteArray &bytes = file.bytes;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject())
        return {document.object()};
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

UserDefaults::UserDefaults(QString filePath)
    : m_filePath(std::move(filePath))
{
    Loaded loaded = load(m_filePath);
    m_values = std::move(loaded.values);
    m_writable = loaded.writable;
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
    return saveLocked();
}

FileWriteResult UserDefaults::storeLocked(const QString &key, const QJsonValue &value)
{
    const std::optional<QJsonValue> before = m_values.contains(key) ? std::optional(m_values.value(key)) : std::nullopt;
    m_values.insert(key, value);
    FileWriteResult saved = saveLocked();
    if (saved.problem() == FileWriteProblem::tooLarge) {
        // Kept, it would fail every later save too.
        if (before)
            m_values.insert(key, *before);
        else
            m_values.remove(key);
    }
    return saved;
}

FileWriteResult UserDefaults::saveLocked() const
{
    if (m_filePath.isEmpty())
        return {};
    const QByteArray bytes = QJsonDocument(m_values).toJson(QJsonDocument::Indented);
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
    const PrivateFolder prepared = prepareSettingsFolder(folder, QDateTime::currentMSecsSinceEpoch());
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
