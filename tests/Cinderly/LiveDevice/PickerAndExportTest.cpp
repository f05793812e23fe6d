/*
 * Exercises the food type picker and the export document directly, with no service behind them.
 * The picker tests flatten nested variant lists into string lists and compare those. The export
 * test writes into a temporary folder and reads the same path back, so its steps depend on their
 * order.
 */
#include "Cinderly/LiveDevice/ExportDocument.h"
#include "Cinderly/LiveDevice/FoodTypeChoices.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

using namespace Qt::StringLiterals;

namespace livedevicetest {
namespace {

QStringList labelsIn(const QVariantList &sections, QStringList *categories = nullptr)
{
    QStringList labels;
    for (const QVariant &section : sections) {
        const QVariantMap map = section.toMap();
        // The category is collected before its types are looked at, so a section left without
        // types would still show up and fail the comparison.
        if (categories)
            categories->append(map.value(u"category"_s).toString());
        for (const QVariant &type : map.value(u"types"_s).toList())
            labels.append(type.toMap().value(u"label"_s).toString());
    }
    return labels;
}

TEST(FoodTypePicker, AQueryKeepsOnlyTheCategoriesWithAMatchingLabel)
{
    QStringList categories;
    // Upper-case RIB has to find both "Beef ribs" and "Prime rib": case is ignored and the match
    // may sit anywhere in the label.
    const QStringList ribs = labelsIn(cinderly::foodTypeSections(u"RIB"_s), &categories);
    EXPECT_EQ(categories, (QStringList{u"Beef"_s, u"Pork"_s}));
    EXPECT_TRUE(ribs.contains(u"Beef ribs"_s));
    EXPECT_TRUE(ribs.contains(u"Prime rib"_s));
    EXPECT_TRUE(ribs.contains(u"Spare ribs"_s));
    EXPECT_TRUE(ribs.contains(u"Baby back ribs"_s));
    EXPECT_TRUE(cinderly::foodTypeSections(u"zzz"_s).isEmpty());

    QStringList all;
    labelsIn(cinderly::foodTypeSections(QString()), &all);
    EXPECT_EQ(all, cinderly::foodCategories());
}

TEST(FoodTypePicker, AnOwnTypeNeedsMoreThanBlanksAndKeepsFiftyCharactersAsTyped)
{
    const cinderly::FoodTypeChoices choices;
    EXPECT_FALSE(choices.canUse(u" \t "_s));
    EXPECT_TRUE(choices.canUse(u" Goat "_s));
    EXPECT_EQ(choices.customType(u" Goat "_s), u" Goat "_s);
    // Length is cut, not refused: 60 characters come back as 50.
    EXPECT_EQ(choices.customType(QString(60, u'x')), QString(50, u'x'));
}

TEST(ExportDocument, WritesExactlyItsBytesAndReadsNothingFromAFolder)
{
    testsupport::TemporaryFolder folder;
    const QString path = folder.filePath(u"smoke.zip"_s);
    // Ten bytes: P, K, two control bytes, a blank and five letters. The blank also ends the hex
    // escape, which would otherwise take in the b.
    const cinderly::ExportDocument document{QByteArray("PK\x03\x04 bytes", 10)};
    // False goes with a successful write here, as the read below returns the same bytes.
    EXPECT_FALSE(document.write(path));
    EXPECT_EQ(cinderly::ExportDocument::read(path).data, document.data);
    EXPECT_TRUE(cinderly::ExportDocument::read(folder.filePath(QString())).data.isEmpty());
    EXPECT_FALSE(cinderly::ExportDocument{}.write(folder.filePath(u"empty.json"_s)));
    EXPECT_EQ(QFile(folder.filePath(u"empty.json"_s)).size(), 0);
    EXPECT_EQ(cinderly::ExportDocument::contentTypeForFile(u"smoke.zip"_s), u"ZIP archive (*.zip)"_s);
    // The suffix is compared with its case, so capitals fall through to the JSON type.
    EXPECT_EQ(cinderly::ExportDocument::contentTypeForFile(u"smoke.ZIP"_s), u"JSON (*.json)"_s);
}

} // namespace
} // namespace livedevicetest
