/*
 * Turns a symbol name into a one-character string to be shown in the icon font, and loads that
 * font on demand. Lookups search a constant table sorted by name and fall back to one fixed glyph
 * when the name is missing. Names and font are independent: glyph() and contains() work without
 * the font, and only fontFamily() and isFontAvailable() load it. The load is tried once per
 * process, and later callers share its outcome.
 */
#include "Cinderly/DesignSystem/IconCatalog.h"

#include <QtCore/qfile.h>
#include <QtCore/qloggingcategory.h>
#include <QtGui/qfontdatabase.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace cinderly {

namespace {

Q_LOGGING_CATEGORY(iconLog, "cinderly.design.icons")

const QString iconFamily = QStringLiteral("Material Icons");
const QString installedFontFile = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

// A question mark in a circle: a name nobody mapped shows as plainly unknown.
constexpr char16_t fallbackCodepoint = 0xE8FD; // help_outline

// Sorted by symbol name, so a lookup is a binary search.
constexpr auto iconEntries = std::to_array<IconCatalog::Entry>({
    {"alarm", "alarm", 0xE855},
    {"app.connected.to.app.below.fill", "devices", 0xE1B1},
    {"arrow.clockwise", "refresh", 0xE5D5},
    {"arrow.down.circle", "arrow_circle_down", 0xF181},
    {"arrow.right.circle", "arrow_circle_right", 0xEAAA},
    {"arrow.triangle.2.circlepath", "sync", 0xE627},
    {"arrow.up.circle", "arrow_circle_up", 0xF182},
    {"arrow.up.right", "north_east", 0xF1E1},
    {"arrow.uturn.backward.circle", "undo", 0xE166},
    {"arrowshape.turn.up.left", "reply", 0xE15E},
    {"bed.double", "bed", 0xEFDF},
    {"bed.double.fill", "king_bed", 0xEA45},
    {"bell", "notifications_none", 0xE7F5},
    {"bell.badge", "notification_important", 0xE004},
    {"bird", "flutter_dash", 0xE00B},
    {"bolt", "bolt", 0xEA0B},
    {"bolt.fill", "bolt", 0xEA0B},
    {"book.closed", "book", 0xE865},
    {"bookmark", "bookmark_border", 0xE867},
    {"cable.connector.slash", "power_off", 0xE646},
    {"calendar", "calendar_today", 0xE935},
    {"calendar.badge.clock", "event_note", 0xE616},
    {"camera", "photo_camera", 0xE412},
    {"carrot", "eco", 0xEA35},
    {"chart.xyaxis.line", "show_chart", 0xE6E1},
    {"checkmark", "check", 0xE5CA},
    {"checkmark.circle", "check_circle_outline", 0xE92D},
    {"checkmark.circle.fill", "check_circle", 0xE86C},
    {"chevron.down", "expand_more", 0xE5CF},
    {"chevron.left", "chevron_left", 0xE5CB},
    {"chevron.right", "chevron_right", 0xE5CC},
    {"chevron.up", "expand_less", 0xE5CE},
    {"circle", "radio_button_unchecked", 0xE836},
    {"circle.dotted", "trip_origin", 0xE57B},
    {"circle.fill", "circle", 0xEF4A},
    {"clock", "schedule", 0xE8B5},
    {"clock.arrow.circlepath", "history", 0xE889},
    {"clock.badge.exclamationmark", "history_toggle_off", 0xF17D},
    {"clock.badge.questionmark", "pending", 0xEF64},
    {"dial.medium", "speed", 0xE9E4},
    {"doc.text", "description", 0xE873},
    {"doc.zipper", "folder_zip", 0xEB2C},
    {"dot.radiowaves.left.and.right", "sensors", 0xE51E},
    {"drop", "water_drop", 0xE798},
    {"droplet", "water_drop", 0xE798},
    {"ellipsis", "more_horiz", 0xE5D3},
    {"exclamationmark.circle", "error_outline", 0xE001},
    {"exclamationmark.triangle", "warning_amber", 0xF083},
    {"exclamationmark.triangle.fill", "warning", 0xE002},
    {"fan", "mode_fan_off", 0xEC17},
    {"fish", "set_meal", 0xF1EA},
    {"flame", "local_fire_department", 0xEF55},
    {"flame.fill", "local_fire_department", 0xEF55},
    {"fork.knife", "restaurant", 0xE56C},
    {"fuelpump", "local_gas_station", 0xE546},
    {"gearshape", "settings", 0xE8B8},
    {"gearshape.2", "settings_suggest", 0xF05E},
    {"hand.raised", "back_hand", 0xE764},
    {"hourglass", "hourglass_empty", 0xE88B},
    {"icloud.slash", "cloud_off", 0xE2C1},
    {"info.circle", "info_outline", 0xE88F},
    {"key", "key", 0xE73C},
    {"lightbulb", "lightbulb_outline", 0xE90F},
    {"lightbulb.fill", "lightbulb", 0xE0F0},
    {"line.3.horizontal.decrease", "filter_list", 0xE152},
    {"link", "link", 0xE157},
    {"location", "near_me", 0xE569},
    {"macwindow", "open_in_new", 0xE89E},
    {"magnifyingglass", "search", 0xE8B6},
    {"minus", "remove", 0xE15B},
    {"minus.circle", "remove_circle_outline", 0xE15D},
    {"moon.zzz", "bedtime", 0xEF44},
    {"nosign", "block", 0xE14B},
    {"note.text", "sticky_note_2", 0xF1FC},
    {"paintbrush", "brush", 0xE3AE},
    {"paperclip", "attach_file", 0xE226},
    {"paperplane", "send", 0xE163},
    {"pause.circle", "pause_circle_outline", 0xE036},
    {"pencil", "edit", 0xE3C9},
    {"person", "person_outline", 0xE7FF},
    {"person.crop.circle", "account_circle", 0xE853},
    {"person.crop.circle.badge.exclamationmark", "no_accounts", 0xF03E},
    {"photo", "image", 0xE3F4},
    {"photo.on.rectangle", "photo_library", 0xE413},
    {"play", "play_arrow", 0xE037},
    {"play.circle", "play_circle_outline", 0xE039},
    {"plus", "add", 0xE145},
    {"plus.circle", "add_circle_outline", 0xE148},
    {"plus.circle.fill", "add_circle", 0xE147},
    {"power", "power_settings_new", 0xE8AC},
    {"questionmark.bubble", "contact_support", 0xE94C},
    {"questionmark.circle", "help_outline", 0xE8FD},
    {"repeat", "repeat", 0xE040},
    {"sensor", "device_thermostat", 0xE1FF},
    {"sensor.tag.radiowaves.forward", "settings_input_antenna", 0xE8BF},
    {"shippingbox", "inventory_2", 0xE1A1},
    {"shippingbox.fill", "inventory_2", 0xE1A1},
    {"slider.horizontal.3", "tune", 0xE429},
    {"smoke", "cloud_queue", 0xE2C2},
    {"smoke.fill", "cloud", 0xE2BD},
    {"sparkle", "auto_awesome", 0xE65F},
    {"square.and.arrow.down", "download", 0xF090},
    {"square.and.arrow.up", "ios_share", 0xE6B8},
    {"square.and.pencil", "edit_note", 0xE745},
    {"square.grid.2x2", "grid_view", 0xE9B0},
    {"star", "star_border", 0xE83A},
    {"star.fill", "star", 0xE838},
    {"stethoscope", "medical_services", 0xF109},
    {"stop.circle", "stop_circle", 0xEF71},
    {"takeoutbag.and.cup.and.straw", "takeout_dining", 0xEA74},
    {"target", "adjust", 0xE39E},
    {"thermometer", "thermostat", 0xF076},
    {"thermometer.medium", "device_thermostat", 0xE1FF},
    {"thermometer.variable", "thermostat_auto", 0xF077},
    {"trash", "delete_outline", 0xE92E},
    {"tray.and.arrow.down", "move_to_inbox", 0xE168},
    {"waveform.path", "graphic_eq", 0xE1B8},
    {"wifi", "wifi", 0xE63E},
    {"wifi.exclamationmark", "signal_wifi_bad", 0xF063},
    {"wifi.slash", "wifi_off", 0xE648},
    {"xmark", "close", 0xE5CD},
    {"xmark.circle", "highlight_off", 0xE888},
    {"xmark.octagon", "report_gmailerrorred", 0xF052},
    {"xmark.octagon.fill", "report", 0xE160},
});

// The order the table has to keep: case-sensitive, by character value, a shorter name before one
// that extends it. "arrow.up.right" therefore comes before "arrowshape.turn.up.left", because a
// full stop sorts below the letter s. An entry added out of this order can make lookups miss it or
// its neighbours.
bool entryBefore(const IconCatalog::Entry &entry, QStringView symbol)
{
    return QString::compare(QLatin1String(entry.symbol), symbol, Qt::CaseSensitive) < 0;
}

const IconCatalog::Entry *findEntry(QStringView symbol)
{
    // lower_bound() gives the first entry that is not before the symbol, which need not be the
    // symbol itself. "bolt.slash" lands on "book.closed", so the names are compared again and the
    // result is null.
    const auto found = std::lower_bound(iconEntries.begin(), iconEntries.end(), symbol, entryBefore);
    // The end is tested first because a name past "xmark.octagon.fill", such as "zebra", leaves no
    // entry to read.
    if (found == iconEntries.end() || QLatin1String(found->symbol) != symbol)
        return nullptr;
    // Points into the constant table, so it stays valid for the whole run and nobody frees it.
    return &*found;
}

bool loadIconFont()
{
    // The TrueType file first: the same package also installs the family as WOFF2, which
    // fontconfig may pick and which FreeType must then decompress at every start. The desktop's
    // fonts are read before, so that the file added stands over the family's compressed files.
    QFontDatabase::families();
    // addApplicationFont() returns -1 on failure and 0 is a valid id, hence the test for 0 or
    // more. A file that is missing or cannot be loaded is not the end: the search goes on with the
    // families already listed.
    if (QFile::exists(installedFontFile) && QFontDatabase::addApplicationFont(installedFontFile) >= 0)
        return true;
    if (QFontDatabase::families().contains(iconFamily))
        return true;
    qCWarning(iconLog) << "the icon font is not installed; symbols are not drawn";
    return false;
}

} // namespace

// Asks for the font first so that the name can be used at once, but ignores the answer: the name
// is returned even when the font is missing. A caller that must know asks isFontAvailable().
QString IconCatalog::fontFamily()
{
    isFontAvailable();
    return iconFamily;
}

bool IconCatalog::isFontAvailable()
{
    static std::once_flag once;
    static bool available = false;
    // The first caller loads the font while callers on other threads wait, and call_once() makes
    // the plain bool visible to them all. A failure is kept too, so the warning appears once and a
    // font installed later is noticed only after a restart.
    std::call_once(once, [] { available = loadIconFont(); });
    return available;
}

// The way to tell a known name from an unknown one; comparing glyphs is not enough, since
// "questionmark.circle" is in the table with the same code point as the fallback.
bool IconCatalog::contains(QStringView symbol)
{
    return findEntry(symbol) != nullptr;
}

// Code points in the table fit in one UTF-16 unit, so a single QChar holds the glyph: "star" gives
// 0xE83A, a name outside the table 0xE8FD. Neither loads the font; the text showing the glyph
// needs fontFamily() as well.
QString IconCatalog::glyph(QStringView symbol)
{
    const Entry *entry = findEntry(symbol);
    return QString(QChar(entry ? entry->codepoint : fallbackCodepoint));
}

QString IconCatalog::fallbackGlyph()
{
    return QString(QChar(fallbackCodepoint));
}

std::span<const IconCatalog::Entry> IconCatalog::entries()
{
    return iconEntries;
}

} // namespace cinderly
