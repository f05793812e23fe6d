#include "CinderlyWidgets/Program/WidgetSettings.h"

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

#include <boost/mp11/algorithm.hpp>

#include <cstring>

using namespace Qt::StringLiterals;

namespace cinderly::widgets {

namespace {

Q_LOGGING_CATEGORY(lcWidgetSettings, "cinderly.widget.settings")

constexpr platform::StoreFileLimit settingsFile{WidgetSettings::largestFileBytes};

// One window's entry: its configuration when this build can read it, and its text as it stands,
// so that an entry this build cannot read (a size of a later version, say) is written back
// unchanged and never shown, and one it can read keeps the members it does not know.
struct SettingsEntry
{
    std::optional<WidgetConfiguration> widget;
    QByteArray raw;
};

// The file as read: its windows, and the members beside the list (a later version's) as they stand.
struct StoredSettings
{
    QList<SettingsEntry> entries;
    QList<std::pair<QByteArray, QByteArray>> otherMembers;
};

bool isKnownMember(std::string_view key)
{
    bool known = false;
    boost::mp11::mp_for_each<boost::describe::describe_members<WidgetConfiguration, boost::describe::mod_any_access>>(
        [&](auto member) { known = known || key == member.name; });
    return known;
}

QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::string_view viewOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

// A key exactly as it was read, escapes and all.
void writeKeyAsRead(platform::json::Writer &writer, std::string_view key)
{
    writer.writeKeyToken(std::string(1, '"').append(key).append("\":"));
}

// The window's members as this build has them, then the members of its stored entry that this
// build does not know, as they stood.
void writeWidget(platform::json::Writer &writer, const WidgetConfiguration &widget, const SettingsEntry *stored)
{
    const std::optional<std::vector<platform::json::MemberText>> kept =
        stored ? platform::json::objectMemberTexts(viewOf(stored->raw)) : std::nullopt;
    if (!kept) {
        platform::json::encodeValue(writer, widget);
        return;
    }
    const QByteArray known = platform::json::encode(widget, platform::json::Form::Cinderly);
    const std::vector<platform::json::MemberText> members = platform::json::objectMemberTexts(viewOf(known)).value();
    writer.beginObject();
    for (const platform::json::MemberText &member : members) {
        writeKeyAsRead(writer, member.key);
        writer.writeRawValue(member.value);
    }
    for (const platform::json::MemberText &member : *kept) {
        if (isKnownMember(member.key))
            continue;
        writeKeyAsRead(writer, member.key);
        writer.writeRawValue(member.value);
    }
    writer.endObject();
}

// X places windows within 16-bit coordinates, so no window this program saw stood outside them; a
// larger number is damage, and passed on it would overflow the window's geometry.
bool isWindowCoordinate(std::optional<std::int64_t> value)
{
    return !value || (*value >= -32768 && *value <= 32767);
}

// The file's members, split by the grammar alone so that one entry the parser refuses fails only
// itself; none when the file is not an object with one list of windows.
std::optional<std::vector<platform::json::MemberText>> fileMembers(const QByteArray &bytes)
{
    std::optional<std::vector<platform::json::MemberText>> members = platform::json::objectMemberTexts(viewOf(bytes));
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
    if (!list || !platform::json::arrayElementTexts(*list))
        return std::nullopt;
    return members;
}

// The file's entries. A file that is no list of windows is set aside under a name that says so (a
// copy, behind a dotfile manager's link) and reads as empty. None when the file cannot be read, or
// cannot be set aside: nothing may then be written over it.
std::optional<StoredSettings> readSettings(const QString &path)
{
    const platform::PrivateFileRead file = settingsFile.readThroughOwnLink(path);
    if (file.status == platform::PrivateFileRead::Status::missing)
        return StoredSettings();
    if (file.status == platform::PrivateFileRead::Status::failed) {
        qCWarning(lcWidgetSettings).noquote() << "cannot read the widget settings:" << tessel::logSafeText(file.error);
        return std::nullopt;
    }
    const std::optional<std::vector<platform::json::MemberText>> members = fileMembers(file.bytes);
    if (!members) {
        QString error;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const std::optional<QString> aside = QFileInfo(path).isSymLink()
            ? platform::keepUnreadableCopy(path, file.bytes, now, &error)
            : platform::setAsideUnreadableFile(path, now, &error);
        if (!aside) {
            qCWarning(lcWidgetSettings).noquote() << "the widget settings do not read and cannot be set aside:"
                                                  << tessel::logSafeText(error);
            return std::nullopt;
        }
        qCWarning(lcWidgetSettings).noquote() << "the widget settings do not read; kept as" << tessel::logSafeText(*aside);
        return StoredSettings();
    }
    StoredSettings stored;
    for (const platform::json::MemberText &member : *members) {
        if (member.key != "widgets") {
            stored.otherMembers.append({bytesOf(member.key), bytesOf(member.value)});
            continue;
        }
        const std::vector<std::string_view> texts = platform::json::arrayElementTexts(member.value).value();
        for (const std::string_view text : texts) {
            SettingsEntry entry;
            entry.raw = bytesOf(text);
            try {
                entry.widget = platform::json::decode<WidgetConfiguration>(entry.raw);
            } catch (const platform::json::DecodeError &error) {
                qCWarning(lcWidgetSettings) << "a window's entry does not read and is kept as it is:" << error.what();
            }
            stored.entries.append(std::move(entry));
        }
    }
    return stored;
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

QList<WidgetConfiguration> WidgetSettings::load()
{
    QList<WidgetConfiguration> widgets;
    for (const SettingsEntry &entry : readSettings(m_path).value_or(StoredSettings()).entries) {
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
    m_opened.clear();
    for (const WidgetConfiguration &widget : std::as_const(widgets))
        m_opened.insert(widget.id);
    return widgets;
}

platform::FileWriteResult WidgetSettings::save(const QList<WidgetConfiguration> &widgets)
{
    const platform::PrivateFolder folder =
        platform::preparePrivateFolder(QFileInfo(m_path).path(), QDateTime::currentMSecsSinceEpoch());
    if (folder.setAside)
        qCWarning(lcWidgetSettings).noquote() << "what stood in the place of the widget settings' folder is kept as"
                                              << tessel::logSafeText(*folder.setAside);
    if (!folder.handle.isOpen()) {
        qCWarning(lcWidgetSettings) << "cannot make the folder of the widget settings:" << std::strerror(folder.error);
        return platform::FileWriteResult::fromSystemError(folder.error);
    }
    // Read again rather than remembered: what this build does not open stays as it stands now.
    const std::optional<StoredSettings> stored = readSettings(m_path);
    if (!stored) {
        qCWarning(lcWidgetSettings) << "the widget settings are not written over a file that does not read";
        return platform::FileWriteResult{QFileDevice::WriteError, u"the widget settings that stand there could not be read"_s, 0};
    }
    const auto storedEntry = [&](const QString &id) -> const SettingsEntry * {
        for (const SettingsEntry &entry : stored->entries) {
            if (entry.widget && entry.widget->id == id)
                return &entry;
        }
        return nullptr;
    };
    platform::json::Writer writer(platform::json::Form::Cinderly);
    writer.beginObject();
    writer.writeKey(std::string_view("widgets"));
    writer.beginArray();
    for (const WidgetConfiguration &widget : widgets)
        writeWidget(writer, widget, storedEntry(widget.id));
    // After the windows: the entries this build cannot read, and the windows that never opened. The
    // file may have changed since it was loaded (a closed window's entry gone, the rest moved up),
    // so only the ids tell an entry that opened from one that waits.
    for (const WidgetConfiguration &widget : widgets)
        m_opened.insert(widget.id);
    for (const SettingsEntry &entry : stored->entries) {
        if (!entry.widget || !m_opened.contains(entry.widget->id))
            writer.writeRawValue(viewOf(entry.raw));
    }
    writer.endArray();
    for (const auto &[key, value] : stored->otherMembers) {
        writeKeyAsRead(writer, viewOf(key));
        writer.writeRawValue(viewOf(value));
    }
    writer.endObject();
    const platform::FileWriteResult written = settingsFile.writeThroughOwnLink(m_path, writer.toByteArray());
    if (!written)
        qCWarning(lcWidgetSettings).noquote() << "cannot write the widget settings:" << tessel::logSafeText(written.errorString);
    return written;
}

WidgetConfiguration WidgetSettings::newWidget()
{
    WidgetConfiguration widget;
    widget.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return widget;
}

} // namespace cinderly::widgets
