#include "TesselDevice/DeviceIdentity.h"

#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"
#include "TesselDevice/KeychainItem.h"

#include <QtCore/qfile.h>
#include <QtCore/qlocale.h>
#include <QtCore/qstringconverter.h>
#include <QtCore/qsysinfo.h>
#include <QtCore/qtextboundaryfinder.h>
#include <QtCore/quuid.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessel::DeviceIdentity {

namespace {

constexpr qsizetype identifierLength = 43;
constexpr qsizetype localeLimit = 40;
// A machine id is 33 bytes and a product name at most a page; nothing longer is read.
constexpr qint64 machineIDReadLimit = 64;
constexpr qint64 productNameReadLimit = 4096;

const TesselLogger &logger()
{
    static const TesselLogger log(u"device"_s);
    return log;
}

std::optional<QByteArray> readStart(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(limit);
    if (bytes.isNull() && file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The first `limit` characters, never splitting one.
QString firstCharacters(const QString &text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) {
        if (++count == limit)
            return text.left(finder.position());
    }
    return text;
}

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

Sources Sources::system()
{
    return {
        [] { return DeviceIdentity::platformUUID(); },
        [] { return DeviceIdentity::hardwareModel(); },
        &DeviceIdentity::systemVersion,
        &DeviceIdentity::localeIdentifier,
        KeychainCalls::secretService(),
    };
}

DeviceDescription current(const QString &bundleID)
{
    return current(bundleID, Sources::system());
}

DeviceDescription current(const QString &bundleID, const Sources &sources)
{
    DeviceDescription device;
    if (const std::optional<QString> uuid = sources.platformUUID()) {
        device.id = hashedIdentifier(*uuid, bundleID);
    } else {
        logger().warning(u"No hardware UUID from /etc/machine-id; using a stored random device identifier"_s);
        const KeychainItem item(bundleID + u".device"_s, u"identifier"_s, u"Device identifier"_s, sources.keychain);
        device.id = storedIdentifier(item, bundleID);
    }
    device.osVersion = sources.systemVersion();
    device.model = sources.hardwareModel();
    device.locale = firstCharacters(sources.localeIdentifier(), localeLimit);
    return device;
}

QString storedIdentifier(const KeychainItem &item, const QString &bundleID)
{
    const QString candidate = hashedIdentifier(QUuid::createUuid().toString(QUuid::WithoutBraces), bundleID);

    std::optional<QByteArray> stored;
    try {
        stored = item.read();
    } catch (const std::exception &failure) {
        logger().error(u"Could not read the device identifier; this launch uses one it will not keep"_s, failure);
        return candidate;
    }

    if (stored && stored->size() == identifierLength) {
        if (std::optional<QString> text = strictUtf8(*stored))
            return *text;
    }

    try {
        item.save(candidate.toUtf8());
    } catch (const std::exception &failure) {
        logger().error(u"Could not store the device identifier; this launch's identifier will not be reused"_s, failure);
    }
    return candidate;
}

std::optional<QString> platformUUID(const QString &machineIDFile)
{
    const std::optional<QByteArray> contents = readStart(machineIDFile, machineIDReadLimit);
    if (!contents)
        return std::nullopt;
    const QByteArray id = contents->trimmed();
    if (id.size() != 32 || !std::all_of(id.begin(), id.end(), isHexDigit))
        return std::nullopt;
    const QString hex = QString::fromLatin1(id).toUpper();
    return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-' + hex.mid(20);
}

QString hashedIdentifier(const QString &uuid, const QString &bundleID)
{
    return TesselToken::sha256Base64URL(bundleID + u':' + uuid.toUpper());
}

QString hardwareModel(const QString &productNameFile)
{
    const std::optional<QByteArray> contents = readStart(productNameFile, productNameReadLimit);
    if (!contents)
        return u"Linux"_s;
    QByteArray name = *contents;
    if (const qsizetype zero = name.indexOf('\0'); zero >= 0)
        name.truncate(zero);
    // The kernel ends the value with a line break; firmware often pads it with blanks.
    name = name.trimmed();
    if (name.isEmpty())
        return u"Linux"_s;
    return QString::fromUtf8(name);
}

QString systemVersion()
{
    return QSysInfo::prettyProductName();
}

QString localeIdentifier()
{
    return QLocale::system().name();
}

} // namespace tessel::DeviceIdentity
