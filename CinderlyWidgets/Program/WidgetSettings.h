#pragma once

// The widget program's own settings: one entry per widget window, with the smoker it shows (none
// for the default smoker), its size and, where the desktop lets a window keep its place, its
// position. Kept in "<XDG config home>/cinderly-widget/widgets.json", which may be a dotfile
// manager's link to a file of this user (read and saved through the link, as the preferences are).

#include "CinderlyWidgets/WidgetTexts.h"

#include "Platform/WholeFileWrite.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly::widgets {

struct WidgetConfiguration
{
    // The window's own id, so that its entry survives others being removed.
    QString id;
    std::optional<QString> smoker;
    WidgetFamily size = WidgetFamily::medium;
    std::optional<std::int64_t> x;
    std::optional<std::int64_t> y;

    bool operator==(const WidgetConfiguration &) const = default;
};

BOOST_DESCRIBE_STRUCT(WidgetConfiguration, (), (id, smoker, size, x, y))

class WidgetSettings
{
public:
    // More windows than this are not opened.
    static constexpr qsizetype mostWidgets = 12;
    // A few windows' entries; anything near this is not a file this program wrote, and no save
    // writes one.
    static constexpr qint64 largestFileBytes = 256 * 1024;

    static QString defaultPath();
    explicit WidgetSettings(QString path = defaultPath());

    const QString &path() const { return m_path; }
    // The configured windows, which then count as open; none when the file is missing or cannot be
    // read (a log line says why). An entry this build cannot read is left out; a file that is no list
    // of windows at all is set aside as "widgets.unreadable-<time>.json" first.
    QList<WidgetConfiguration> load();
    // Replaces the file whole with the given windows, the ones open now. A window keeps the members
    // of its stored entry that this build does not know, and so does the file; an open window left
    // out was closed and goes, while the entries this build cannot read and the windows that never
    // opened follow the given windows unchanged. A failure, with a log line, says why it was not
    // written: among others a file that would pass what a load reads, which stays as it was.
    platform::FileWriteResult save(const QList<WidgetConfiguration> &widgets);

    // A new window's entry: a new id, the default smoker, medium.
    static WidgetConfiguration newWidget();

private:
    QString m_path;
    // The ids of every window opened by load() or given to save(): the file's entries that are
    // none of them wait there, wherever they stand.
    QSet<QString> m_opened;
};

} // namespace cinderly::widgets
