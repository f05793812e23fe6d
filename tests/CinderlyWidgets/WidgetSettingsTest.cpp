/*
 * Writes settings files as raw bytes into a temporary folder, loads and saves them through
 * WidgetSettings, and compares the result byte for byte. The windows a load returns are what a
 * test changes and hands back to save; whatever load left out has to reappear in the file after
 * them. So a test keeps one WidgetSettings object from its load through its saves, and builds a
 * second one where the answer must come from the disk alone. Files that are no window list are
 * expected under a set-aside name next to the first.
 */
#include "CinderlyWidgets/Program/WidgetSettings.h"

#include "Platform/Json/Json.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>

#include <gtest/gtest.h>

#include <functional>

using namespace cinderly::widgets;
using namespace Qt::StringLiterals;

namespace {

class WidgetSettingsFileTest : public testsupport::TemporaryFolderTest
{
protected:
    QString path() const { return folder.filePath(u"widgets.json"_s); }
    // The star stands for whatever the settings put into the name, so a test can count and read
    // the copies without knowing it. The names are relative to the folder, as folder.read takes
    // them.
    QStringList setAside() const
    {
        return folder.dir().entryList({u"widgets.unreadable-*.json"_s}, QDir::Files);
    }
};

// The one number serves as both x and y, so 40 places the window at (40, 40). Without it both stay
// unset.
WidgetConfiguration window(const QString &id, WidgetFamily size, std::optional<std::int64_t> x = std::nullopt)
{
    WidgetConfiguration widget;
    widget.id = id;
    widget.size = size;
    widget.x = x;
    widget.y = x;
    return widget;
}

// Expected files are built from this encoding, so the comparisons hold only while save writes a
// window in the same form, byte for byte.
QByteArray entry(const WidgetConfiguration &widget)
{
    return platform::json::encode(widget, platform::json::Form::Cinderly);
}

// One entry this build cannot read costs only itself: the others open, and every save writes it
// back as it stood.
TEST_F(WidgetSettingsFileTest, anEntryThatDoesNotReadIsKeptAsItIsAndNeverShown)
{
    // The second value is the entry's exact text. The spaces around the colons and numbers such as
    // 1e400, which no double can hold, would change if save parsed an entry and wrote it anew, so
    // these rows demand that the bytes themselves are carried over.
    const std::pair<const char *, QByteArray> unreadable[] = {
        {"a size of a later version", R"({"id":"b","size":"huge"})"},
        {"a position that is no number", R"({"id":"b","size":"small","x":"10"})"},
        {"a position past 64 bits", R"({ "id" : "b", "size" : "small", "x" : 1e300 })"},
        {"a number past every double", R"({"id":"b","size":"small","x":1e400})"},
        {"text that is not UTF-8", "{\"id\":\"\xff\",\"size\":\"small\"}"},
        {"no id", R"({"size":"small"})"},
    };
    const WidgetConfiguration first = window(u"a"_s, WidgetFamily::small, 40);
    for (const auto &[name, kept] : unreadable) {
        SCOPED_TRACE(name);
        // The line break and the two spaces before the kept entry lie outside it. The expected
        // file below has a bare comma there: spacing inside an entry is kept, spacing between
        // entries is not.
        folder.write(u"widgets.json"_s, "{\"widgets\":[" + entry(first) + ",\n  " + kept + "]}");
        WidgetSettings settings(path());
        ASSERT_EQ(settings.load(), QList<WidgetConfiguration>{first});

        // Moving the window and adding one.
        const QList<WidgetConfiguration> changed{window(u"a"_s, WidgetFamily::small, 80), window(u"c"_s, WidgetFamily::large)};
        ASSERT_TRUE(settings.save(changed));
        // The new window goes in front of the kept entry: a and the kept one become a at 80, then
        // c, then the kept one.
        EXPECT_EQ(folder.read(u"widgets.json"_s),
                  "{\"widgets\":[" + entry(changed[0]) + "," + entry(changed[1]) + "," + kept + "]}");
        EXPECT_EQ(settings.load(), changed);
        // One bad entry must not condemn the whole file, so no copy may have been put aside by
        // either load.
        EXPECT_TRUE(setAside().isEmpty());
    }
}

// What this build does not know about a window, or about the file, is written back beside what it
// changed: a later version's members must outlive a move of the window here.
TEST_F(WidgetSettingsFileTest, membersThisBuildDoesNotKnowAreKept)
{
    WidgetConfiguration stored = window(u"a"_s, WidgetFamily::small, 40);
    // Set here so that the save below has a known member to clear; a merge that only added or
    // replaced members would leave it behind.
    stored.smoker = u"smoker-1"_s;
    const QByteArray later = R"("pinned":true,"theme":{ "accent" : "red" })";
    // Chopping the closing brace off the encoded window leaves its object open for the unknown
    // members; the brace that starts the next literal closes it again.
    folder.write(u"widgets.json"_s, R"({"version":2,"widgets":[)" + entry(stored).chopped(1) + "," + later
                                        + R"(}],"layout":["grid",1e400]})");
    WidgetSettings settings(path());
    ASSERT_EQ(settings.load(), QList<WidgetConfiguration>{stored});

    // Moved, and back on the default smoker: the member it clears is gone, the unknown ones stay.
    const WidgetConfiguration moved = window(u"a"_s, WidgetFamily::small, 80);
    ASSERT_TRUE(settings.save({moved, window(u"c"_s, WidgetFamily::large)}));
    // The list comes first and the file's unknown members follow in their old order, so version
    // moves behind widgets although it stood before it. The unknown members of a stay with a; the
    // new window c gets none of them.
    EXPECT_EQ(folder.read(u"widgets.json"_s),
              R"({"widgets":[)" + entry(moved).chopped(1) + "," + later + "}," + entry(window(u"c"_s, WidgetFamily::large))
                  + R"(],"version":2,"layout":["grid",1e400]})");
    EXPECT_EQ(settings.load(), (QList<WidgetConfiguration>{moved, window(u"c"_s, WidgetFamily::large)}));
}

// Only the first twelve windows open; the rest wait in the file, as they stood, for a later build
// or for a window to close.
TEST_F(WidgetSettingsFileTest, windowsPastThoseThatOpenAreWrittenBackUnchanged)
{
    QList<WidgetConfiguration> stored;
    QByteArray list;
    // With a limit of twelve this makes w0 to w13, so w12 and w13 are readable entries that still
    // have to wait.
    for (int i = 0; i < WidgetSettings::mostWidgets + 2; ++i) {
        stored.append(window(u"w"_s + QString::number(i), WidgetFamily::medium, i));
        list += (i == 0 ? "" : ",") + entry(stored.back());
    }
    const QByteArray unreadable = R"({"id":"u","size":"huge"})";
    // Its own spacing and the extra note member show that a waiting entry is copied as text, even
    // though its id and size can be read.
    const QByteArray beyond = R"({ "id" : "w14", "size" : "small", "note" : "kept" })";
    folder.write(u"widgets.json"_s, "{\"widgets\":[" + list + "," + unreadable + ",\n  " + beyond + "]}");
    WidgetSettings settings(path());
    QList<WidgetConfiguration> open = settings.load();
    ASSERT_EQ(open, stored.first(WidgetSettings::mostWidgets));

    // Closing w3 leaves eleven open windows. The waiting w12 must not slip into the gap during the
    // save: the file is to hold the eleven, then w12 and w13, then the unreadable entry and w14.
    open.removeAt(3);
    open.front().x = 500;
    ASSERT_TRUE(settings.save(open));
    QByteArray expected;
    for (const WidgetConfiguration &widget : open)
        expected += entry(widget) + ",";
    for (qsizetype i = WidgetSettings::mostWidgets; i < stored.size(); ++i)
        expected += entry(stored[i]) + ",";
    EXPECT_EQ(folder.read(u"widgets.json"_s), "{\"widgets\":[" + expected + unreadable + "," + beyond + "]}");
    // The eleven saved windows and w12 make twelve again, while w13 and w14 go on waiting.
    EXPECT_EQ(settings.load().size(), WidgetSettings::mostWidgets) << "a closed window's place goes to the next one";
}

// A save tells the windows that opened from those waiting in the file by their ids: closing one
// moves the others up in the file, and the next save must not take a waiting one for an open one.
TEST_F(WidgetSettingsFileTest, theWindowsThatNeverOpenedSurviveEverySave)
{
    using Change = std::function<void(QList<WidgetConfiguration> &)>;
    // The index is captured by value because the returned function runs long after this call has
    // ended. It counts in the list as it stands then: after close(0), close(5) removes w6, not w5.
    const auto close = [](qsizetype at) -> Change { return [at](QList<WidgetConfiguration> &open) { open.removeAt(at); }; };
    const Change add = [](QList<WidgetConfiguration> &open) { open.append(WidgetSettings::newWidget()); };
    const Change untouched = [](QList<WidgetConfiguration> &) {};
    const Change closeLast = [](QList<WidgetConfiguration> &open) { open.removeLast(); };
    struct Row
    {
        const char *name;
        int stored;
        // One save after each.
        QList<Change> changes;
    };
    // In the first row w0 to w11 open and w12 waits. Closing w3 puts w12 in twelfth place in the
    // file, so a save that went by position would now count it among the open ones and drop it
    // when the next window is added. The fourth row catches a waiting entry that is lost or
    // doubled by a repeated save, and the last has thirteen windows open at once, one more than a
    // load returns.
    const Row rows[] = {
        {"13 windows, close one, then add one", 13, {close(3), add}},
        {"14 windows, close two", 14, {close(0), close(5)}},
        {"14 windows, close one, add one", 14, {close(11), add}},
        {"13 windows saved twice untouched", 13, {untouched, untouched}},
        {"13 windows, add one, close it again", 13, {add, closeLast}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QList<WidgetConfiguration> stored;
        QByteArray list;
        for (int i = 0; i < row.stored; ++i) {
            stored.append(window(u"w"_s + QString::number(i), WidgetFamily::medium, i));
            list += (i == 0 ? "" : ",") + entry(stored.back());
        }
        folder.write(u"widgets.json"_s, "{\"widgets\":[" + list + "]}");

        WidgetSettings settings(path());
        QList<WidgetConfiguration> open = settings.load();
        ASSERT_EQ(open, stored.first(WidgetSettings::mostWidgets));
        for (const Change &change : row.changes) {
            change(open);
            // There is no load between the saves, so the second one works on the file the first
            // one wrote with what the object still knows from its single load.
            ASSERT_TRUE(settings.save(open));
        }
        QByteArray expected;
        for (const WidgetConfiguration &widget : std::as_const(open))
            expected += entry(widget) + ",";
        // Whatever was closed or added, each entry past the limit was never in the open list, so
        // all of them must still follow it, in their old order.
        for (qsizetype i = WidgetSettings::mostWidgets; i < stored.size(); ++i)
            expected += entry(stored[i]) + ",";
        expected.chop(1);
        EXPECT_EQ(folder.read(u"widgets.json"_s), "{\"widgets\":[" + expected + "]}");
    }
}

// A file that is no list of windows at all is kept under a name that says so, and the program
// starts over beside it.
TEST_F(WidgetSettingsFileTest, aFileThatIsNoListOfWindowsIsSetAsideBeforeStartingEmpty)
{
    // Being valid JSON is not enough. The last four rows parse, but none gives exactly one widgets
    // member holding an array; with the list given twice, picking one would silently lose the
    // other.
    const std::pair<const char *, QByteArray> damaged[] = {
        {"cut short", R"({"widgets":[{"id":"a","size":"med)"},
        {"a list alone", R"([{"id":"a","size":"small"}])"},
        {"no list of windows", R"({"windows":[]})"},
        {"the list given twice", R"({"widgets":[],"widgets":[]})"},
        {"windows that are no list", R"({"widgets":{"id":"a"}})"},
    };
    for (const auto &[name, bytes] : damaged) {
        SCOPED_TRACE(name);
        // Copies from the row before would otherwise be counted below, where exactly one is
        // expected.
        for (const QString &aside : setAside())
            QFile::remove(folder.filePath(aside));
        folder.write(u"widgets.json"_s, bytes);
        WidgetSettings settings(path());
        EXPECT_TRUE(settings.load().isEmpty());
        // The copy is already there after the load, before any save, so the damaged bytes are out
        // of the way of the first write.
        ASSERT_EQ(setAside().size(), 1);
        EXPECT_EQ(folder.read(setAside().front()), bytes);

        const QList<WidgetConfiguration> fresh{window(u"n"_s, WidgetFamily::medium)};
        ASSERT_TRUE(settings.save(fresh));
        EXPECT_EQ(settings.load(), fresh);
        // Saving and loading the new list must leave the copy as it was.
        EXPECT_EQ(folder.read(setAside().front()), bytes);
    }
}

// The content is a valid empty list padded with 300 * 1024 = 307200 spaces, so its size is what
// makes the load give up. The caller gets an empty list, just as from an empty file; save
// therefore has to refuse, or the next change would replace content that was not read.
TEST_F(WidgetSettingsFileTest, aFileThatCannotBeReadIsNotWrittenOver)
{
    const QByteArray large = "{\"widgets\":[" + QByteArray(300 * 1024, ' ') + "]}";
    folder.write(u"widgets.json"_s, large);
    WidgetSettings settings(path());
    EXPECT_TRUE(settings.load().isEmpty());
    EXPECT_FALSE(settings.save({window(u"n"_s, WidgetFamily::medium)}));
    EXPECT_EQ(folder.read(u"widgets.json"_s), large);
}

// A dotfile manager keeps the config files as links into a folder of its own, and may keep the
// program's config folder as a link too.
TEST_F(WidgetSettingsFileTest, aLinkToAFileOfTheUsersOwnIsReadAndSavedThroughAndStays)
{
    const WidgetConfiguration stored = window(u"a"_s, WidgetFamily::small, 40);
    const QString target = folder.write(u"dotfiles/widgets.json"_s, "{\"widgets\":[" + entry(stored) + "]}");
    // QFile::link takes the existing path first and the new link's name second. One link stands
    // for the folder, the other for the file itself, and both places tried below lead to the same
    // target.
    ASSERT_TRUE(QFile::link(folder.filePath(u"dotfiles"_s), folder.filePath(u"cinderly-widget"_s)));
    ASSERT_TRUE(QFile::link(target, folder.filePath(u"config.json"_s)));
    for (const QString &place : {folder.filePath(u"config.json"_s), folder.filePath(u"cinderly-widget/widgets.json"_s)}) {
        SCOPED_TRACE(place.toStdString());
        // The round before saved the moved window into the shared target, so each round starts by
        // putting the stored one back.
        folder.write(u"dotfiles/widgets.json"_s, "{\"widgets\":[" + entry(stored) + "]}");
        WidgetSettings settings(place);
        EXPECT_EQ(settings.load(), QList<WidgetConfiguration>{stored});
        const QList<WidgetConfiguration> moved{window(u"a"_s, WidgetFamily::large, 80)};
        ASSERT_TRUE(settings.save(moved));
        // A new object has nothing in memory, so this answer comes through the link from the disk.
        EXPECT_EQ(WidgetSettings(place).load(), moved);
        // Renaming a finished temporary file over the given path would put a plain file where the
        // link was; the save has to write to the link's target instead.
        EXPECT_EQ(QFileInfo(folder.filePath(u"config.json"_s)).symLinkTarget(), target);
        EXPECT_TRUE(QFileInfo(folder.filePath(u"cinderly-widget"_s)).isSymLink());
        // Hidden files are listed too, so a temporary or lock file left behind in the user's
        // folder would show.
        EXPECT_EQ(QDir(folder.filePath(u"dotfiles"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"widgets.json"_s});
    }
}

// There is no load first: save itself finds a plain file where it needs a folder, moves it aside
// with its content and creates the folder.
TEST_F(WidgetSettingsFileTest, aFileInThePlaceOfTheFolderIsSetAsideAndTheSaveGoesOn)
{
    folder.write(u"cinderly-widget"_s, "kept");
    WidgetSettings settings(folder.filePath(u"cinderly-widget/widgets.json"_s));
    const QList<WidgetConfiguration> widgets{window(u"n"_s, WidgetFamily::medium)};
    ASSERT_TRUE(settings.save(widgets));
    EXPECT_EQ(WidgetSettings(folder.filePath(u"cinderly-widget/widgets.json"_s)).load(), widgets);
    const QStringList aside = folder.dir().entryList({u"cinderly-widget.unreadable-*"_s}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(folder.read(aside.front()), QByteArray("kept"));
}

TEST(WidgetSettingsTest, aPositionNoWindowCouldHaveIsDroppedAndTheWindowKept)
{
    QTemporaryDir folder;
    WidgetSettings settings(folder.filePath(u"widgets.json"_s));
    QList<WidgetConfiguration> stored;
    // X keeps window positions in signed 16 bits, so the first pair is the extreme that fits and
    // 32768 is one past it. 4294967396 is 2^32 + 100: cut to 32 bits it would turn into a
    // believable 100, so the range must be checked on the full 64-bit value.
    for (const auto &[x, y] : std::initializer_list<std::pair<std::int64_t, std::int64_t>>{
             {-32768, 32767}, {2147483647, 0}, {0, -2147483649}, {4294967396, 10}, {32768, 0}}) {
        WidgetConfiguration widget = WidgetSettings::newWidget();
        widget.smoker = u"s"_s;
        widget.x = x;
        widget.y = y;
        stored.append(widget);
    }
    ASSERT_TRUE(settings.save(stored));

    const QList<WidgetConfiguration> loaded = settings.load();
    ASSERT_EQ(loaded.size(), stored.size());
    EXPECT_EQ(loaded[0], stored[0]) << "the farthest corners X can place a window at are kept";
    for (qsizetype i = 1; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].id, stored[i].id);
        EXPECT_EQ(loaded[i].smoker, stored[i].smoker);
        // Both coordinates go even when one of them was fine: {32768, 0} loses its 0 as well,
        // since half a position places nothing.
        EXPECT_EQ(loaded[i].x, std::nullopt) << i;
        EXPECT_EQ(loaded[i].y, std::nullopt) << i;
    }
}

// Saving forty windows succeeds; the limit shows in the load, which returns the first ones in
// their saved order.
TEST(WidgetSettingsTest, onlyTheFirstTwelveWindowsOpen)
{
    QTemporaryDir folder;
    WidgetSettings settings(folder.filePath(u"widgets.json"_s));
    QList<WidgetConfiguration> stored;
    for (int i = 0; i < 40; ++i)
        stored.append(WidgetSettings::newWidget());
    ASSERT_TRUE(settings.save(stored));

    EXPECT_EQ(settings.load(), stored.first(WidgetSettings::mostWidgets));
}

} // namespace
