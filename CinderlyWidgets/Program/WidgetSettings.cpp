#include "CinderlyWidgets/Program/WidgetSettings.h"

#include "Platform/AppPaths.h"
#include "Platform/Json/Json.h"
#include "Platform/PrivateFiles.h"
#include "TesselCore/LogSafeText.h"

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

struct WidgetSettingsFile
{
    QList<WidgetConfiguration> widgets;
};

BOOST_DESCRIBE_STRUCT(WidgetSettingsFile, (), (widgets))

// X places windows within 16-bit coordinates, so no window this program saw stood outside them; a
// larger number is damage, and passed on it would overflow the window's geometry.
bool isWindowCoordinate(std::optional<std::int64_t> value)
{
    return !value || (*value >= -32768 && *value <= 32767);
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
    const platform::PrivateFileRead file = platform::readPrivateFile(m_path, largestSettingsBytes);
    if (file.status == platform::PrivateFileRead::Status::missing)
        return {};
    if (file.status == platform::PrivateFileRead::Status::failed) {
        qCWarning(lcWidgetSettings).noquote() << "cannot read the widget settings:" << tessel::logSafeText(file.error);
        return {};
    }
    try {
        QList<WidgetConfiguration> widgets = platform::json::decode<WidgetSettingsFile>(file.bytes).widgets;
        if (widgets.size() > mostWidgets) {
            qCWarning(lcWidgetSettings) << "the widget settings name" << widgets.size() << "windows; the first"
                                        << mostWidgets << "open";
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
    } catch (const platform::json::DecodeError &error) {
        qCWarning(lcWidgetSettings) << "the widget settings do not read:" << error.what();
        return {};
    }
}

bool WidgetSettings::save(const QList<WidgetConfiguration> &widgets) const
{
    if (!platform::AppPaths::makePrivatePath(QFileInfo(m_path).path())) {
        qCWarning(lcWidgetSettings) << "cannot make the folder of the widget settings";
        return false;
    }
    QString error;
    if (platform::writePrivateFile(m_path, platform::json::encode(WidgetSettingsFile{widgets}, platform::json::Form::Cinderly),
                                   &error))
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
