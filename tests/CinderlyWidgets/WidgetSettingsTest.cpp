#include "CinderlyWidgets/Program/WidgetSettings.h"

#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>

#include <gtest/gtest.h>

using namespace cinderly::widgets;
using namespace Qt::StringLiterals;

namespace {

struct DamagedSettings
{
    const char *name;
    QByteArray text;
};

class WidgetSettingsDamageTest : public testing::TestWithParam<DamagedSettings>
{
};

TEST_P(WidgetSettingsDamageTest, aFileThatDoesNotReadOpensNoWindowAndIsLeftAsItWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"widgets.json"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().text);
    file.close();

    EXPECT_TRUE(WidgetSettings(path).load().isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, WidgetSettingsDamageTest,
    testing::Values(DamagedSettings{"cutShort", R"({"widgets":[{"id":"a","size":"med)"},
                    DamagedSettings{"unknownSize", R"({"widgets":[{"id":"a","size":"huge"}]})"},
                    DamagedSettings{"positionNotANumber", R"({"widgets":[{"id":"a","size":"small","x":"10"}]})"},
                    DamagedSettings{"positionPast64Bits", R"({"widgets":[{"id":"a","size":"small","x":1e300}]})"},
                    DamagedSettings{"notUtf8", "{\"widgets\":[{\"id\":\"\xff\",\"size\":\"small\"}]}"},
                    DamagedSettings{"array", "[]"}),
    [](const testing::TestParamInfo<DamagedSettings> &info) { return std::string(info.param.name); });

TEST(WidgetSettingsTest, aPositionNoWindowCouldHaveIsDroppedAndTheWindowKept)
{
    QTemporaryDir folder;
    const WidgetSettings settings(folder.filePath(u"widgets.json"_s));
    QList<WidgetConfiguration> stored;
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
        EXPECT_EQ(loaded[i].x, std::nullopt) << i;
        EXPECT_EQ(loaded[i].y, std::nullopt) << i;
    }
}

TEST(WidgetSettingsTest, onlyTheFirstTwelveWindowsOpen)
{
    QTemporaryDir folder;
    const WidgetSettings settings(folder.filePath(u"widgets.json"_s));
    QList<WidgetConfiguration> stored;
    for (int i = 0; i < 40; ++i)
        stored.append(WidgetSettings::newWidget());
    ASSERT_TRUE(settings.save(stored));

    EXPECT_EQ(settings.load(), stored.first(WidgetSettings::mostWidgets));
}

} // namespace
