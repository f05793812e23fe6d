#include "CinderlyWidgets/Program/WidgetSettings.h"

#include "Platform/AppPaths.h"
#include "Platform/Json/ArrayText.h"
#include "Platform/Json/Json.h"
#include "Platform/PrivateFiles.h"
#include "TesselCore/LogSafeText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/quuid.h>

using namespace Qt::StringLiterals;

namespace cinderly::widgets {

namespace {

Q_LOGGING_CATEGORY(lcWidgetSettings, "cinderly.widget.settings")

// A few windows' entries; anything near this is not a file this program wrote.
constexpr qint64 largestSettingsBytes = 256 * 1024;

// One window's entry: its configuration when this build can read it, else its text as it stands,
// written back unchanged (a size of a later version, say) and never shown.
struct SettingsEntry
{
    std::optional<WidgetConfiguration> widget;
    QByteArray raw;
};

// X places windows within 16-bit coordinates, so no window this program saw stood outside them; a
// larger number is damage, and passed on it would overflow the window's geometry.
bool isWindowCoordinate(std::optional<std::int64_t> value)
{
    return !value || (*value >= -32768 && *value <= 32767);
}

// The texts of the file's entries, split by the grammar alone so that one entry the parser refuses
// fails only itself; none when the file is not an object with one list of windows.
std::optional<std::vector<std::string_view>> entryTexts(const QByteArray &bytes)
{
    const std::optional<std::vector<platform::json::MemberText>> members =
        platform::json::objectMemberTexts(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!members)
        return std::nullopt;
    std::optional<std::string_view> list;
    for (const platform::json::MemberText &member : *members) {
        if (member.key != "widgets")
            continue;
        if (list)
            return std::nullopt;
        list = member.value;
    }
    return list ? platform::json::arrayElementTexts(*list) : std::nullopt;
}

// The file's entries. A file that is no list of windows is set aside under a name that says so and
// reads as empty. None when the file cannot be read, or cannot be set aside: nothing may then be
// written over it.
std::optional<QList<SettingsEntry>> readEntries(const QString &path)
{
    const platform::PrivateFileRead file = platform::readPrivateFile(path, largestSettingsBytes);
    if (file.status == platform::PrivateFileRead::Status::missing)
        return QList<SettingsEntry>();
    if (file.status == platform::PrivateFileRead::Status::failed) {
        qCWarning(lcWidgetSettings).noquote() << "cannot read the widget settings:" << tessel::logSafeText(file.error);
        return std::nullopt;
    }
    const std::optional<std::vector<std::string_view>> texts = entryTexts(file.bytes);
    if (!texts) {
        QString error;
        const std::optional<QString> aside =
            platform::setAsideUnreadableFile(path, QDateTime::currentMSecsSinceEpoch(), &error);
        if (!aside) {
            qCWarning(lcWidgetSettings).noquote() << "the widget settings do not read and cannot be set aside:"
                                                  << tessel::logSafeText(error);
            return std::nullopt;
        }
        qCWarning(lcWidgetSettings).noquote() << "the widget settings do not read; kept as" << tessel::logSafeText(*aside);
        return QList<SettingsEntry>();
    }
    QList<SettingsEntry> entries;
    for (const std::string_view text : *texts) {
        SettingsEntry entry;
        const QByteArray bytes(text.data(), qsizetype(text.size()));
        try {
            entry.widget = platform::json::decode<WidgetConfiguration>(bytes);
        } catch (const platform::json::DecodeError &error) {
            qCWarning(lcWidgetSettings) << "a window's entry does not read and is kept as it is:" << error.what();
            entry.raw = bytes;
        }
        entries.append(std::move(entry));
    }
    return entries;
}

} // namespace

QString WidgetSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/cinderly-widget/widgets.json"_s;
}

WidgetSettings::WidgetSettings(QString path)
    : m_path(std::move(path))
{
}

QList<WidgetConfiguration> WidgetSettings::load() const
{
    QList<WidgetConfiguration> widgets;
    for (const SettingsEntry &entry : readEntries(m_path).value_or(QList<SettingsEntry>())) {
        if (entry.widget)
            widgets.append(*entry.widget);
    }
    if (widgets.size() > mostWidgets) {
        qCWarning(lcWidgetSettings) << "the widget settings name" << widgets.size() << "windows; the first" << mostWidgets
                                    << "open";
        widgets.resize(mostWidgets);
    }
    for (WidgetConfiguration &widget : widgets) {
        if (isWindowCoordinate(widget.x) && isWindowCoordinate(widget.y))
            continue;
        qCWarning(lcWidgetSettings) << "the widget settings place a window off any screen; the desktop places it";
        widget.x.reset();
        widget.y.reset();
    }
    return widgets;
}

bool WidgetSettings::save(const QList<WidgetConfiguration> &widgets) const
{
    if (!platform::AppPaths::makePrivatePath(QFileInfo(m_path).path())) {
        qCWarning(lcWidgetSettings) << "cannot make the folder of the widget settings";
        return false;
    }
    // Read again rather than remembered: the entries this build cannot read stay as they stand now.
    const std::optional<QList<SettingsEntry>> stored = readEntries(m_path);
    if (!stored) {
        qCWarning(lcWidgetSettings) << "the widget settings are not written over a file that does not read";
        return false;
    }
    platform::json::Writer writer(platform::json::Form::Cinderly);
    writer.beginObject();
    writer.writeKey(std::string_view("widgets"));
    writer.beginArray();
    for (const WidgetConfiguration &widget : widgets)
        platform::json::encodeValue(writer, widget);
    for (const SettingsEntry &entry : *stored) {
        if (!entry.widget)
            writer.writeRawValue(std::string_view(entry.raw.constData(), std::size_t(entry.raw.size())));
    }
    writer.endArray();
    writer.endObject();
    QString error;
    if (platform::writePrivateFile(m_path, writer.toByteArray(), &error))
        return true;
    qCWarning(lcWidgetSettings).noquote() << "cannot write the widget settings:" << tessel::logSafeText(error);
    return false;
}

WidgetConfiguration WidgetSettings::newWidget()
{
    WidgetConfiguration widget;
    widget.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return widget;
}

} // namespace cinderly::widgets
