// The earlier smokes of a food: the card's count and the rows' titles, and the rows' Open and
// Compare, which show only where the host offers them.

#include "LibraryFixture.h"

#include "Cinderly/Library/PreviousSmokeRowsModel.h"
#include "Cinderly/Library/PreviousSmokesModel.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace librarytest {
namespace {

// A smoke id of nullopt makes a recording that belongs to no smoke, known by its cook id alone.
// The duration is in seconds: 9.5 hours is 34,200.
cinderly::PreviousSmoke earlier(const QString &cookID, const QString &title, std::optional<QString> smokeID)
{
    cinderly::PreviousSmoke smoke;
    smoke.cookID = cookID;
    smoke.smokeID = std::move(smokeID);
    smoke.title = title;
    smoke.smokerName = u"Backyard"_s;
    smoke.startedAt = fixtureNow - 200h;
    smoke.duration = 9.5 * 3600;
    return smoke;
}

// The ids count from 0, so a count of 2 gives cook-0 and cook-1. A count of 0 gives an empty list,
// which is a finished load with no results and not a failed one.
QList<cinderly::PreviousSmoke> earlierSmokes(int count)
{
    QList<cinderly::PreviousSmoke> smokes;
    for (int i = 0; i < count; ++i)
        smokes.append(earlier(u"cook-%1"_s.arg(i), u"Brisket %1"_s.arg(i), u"smoke-%1"_s.arg(i)));
    return smokes;
}

TEST(EarlierSmokes, TheCountSaysHowManyAndAnUntitledSmokeIsNamedAsSuch)
{
    struct Case
    {
        const char *name;
        int count;
        const char16_t *text;
    };
    const Case cases[] = {{"none", 0, u"None yet"}, {"one", 1, u"1 smoke"}, {"ten", 10, u"10 smokes"}};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        cinderly::PreviousSmokesModel model;
        // An empty list still counts as loaded and reads "None yet". Only nullopt, used below,
        // stands for a load that failed.
        model.setItems(earlierSmokes(row.count));
        EXPECT_TRUE(model.loaded());
        EXPECT_EQ(model.countText(), QString::fromUtf16(row.text));
        EXPECT_EQ(model.rows()->count(), row.count);
    }
    cinderly::PreviousSmokesModel failed;
    failed.setItems(std::nullopt);
    EXPECT_FALSE(failed.loaded()) << "a failed load hides the card";

    cinderly::PreviousSmokeRowsModel rows;
    // The first item lacks both a title and a smoke, the second has both, and the rows must keep
    // the order they were given in.
    rows.setItems({earlier(u"cook-a"_s, QString(), std::nullopt), earlier(u"cook-b"_s, u"Sunday brisket"_s, u"smoke-b"_s)});
    const QVariantList shown = rows.rows();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].toMap().value(u"title"_s), u"Untitled smoke"_s);
    EXPECT_EQ(shown[1].toMap().value(u"title"_s), u"Sunday brisket"_s);
    // Both smokes last 9.5 hours, and the shared scale ends at a round 16 hours beyond them.
    EXPECT_EQ(rows.scaleText(), u"On one scale, 0 to 16 h"_s);
}

// Collects matches depth first, a parent before its children, so the results follow the order of
// the child items. Hidden items are found too, which lets a test count buttons that are present
// but not shown. A null root gives an empty list.
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (root->objectName() == name)
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found.append(itemsNamed(child, name));
    return found;
}

// The smoke page's card offers Open (for a smoke, not a lone recording) and Compare on each row,
// named after the row's title; the new-smoke sheet's logbook offers neither.
TEST(EarlierSmokes, RowsOfferOpenAndCompareOnlyWhereTheirHostDoes)
{
    StoreFixture fixture;
    cinderly::PreviousSmokeRowsModel rows;
    rows.setStore(fixture.store.get());
    // The first row has a smoke and a title, the second neither, so the two differ in whether Open
    // can show while Compare needs only the cook id that both have.
    rows.setItems({earlier(u"cook-a"_s, u"Sunday brisket"_s, u"smoke-a"_s), earlier(u"cook-b"_s, QString(), std::nullopt)});

    struct Case
    {
        const char *name;
        bool offered;
    };
    for (const Case &row : {Case{"the smoke page's card", true}, Case{"the new-smoke sheet's logbook", false}}) {
        SCOPED_TRACE(row.name);
        viewtest::ViewHarness view({u"Cinderly.Library"_s}, QSize(520, 900));
        QQuickItem *list = view.load(u"PreviousSmokeRows { width: 500 }"_s,
                                     {{u"model"_s, QVariant::fromValue(&rows)}, {u"opens"_s, row.offered},
                                      {u"compares"_s, row.offered}});
        ASSERT_TRUE(list) << view.lastErrors().toStdString();
        view.settle();
        ASSERT_EQ(itemsNamed(list, u"previousSmokeRow"_s).size(), 2);
        const QList<QQuickItem *> opens = itemsNamed(list, u"previousSmokeOpen"_s);
        const QList<QQuickItem *> compares = itemsNamed(list, u"previousSmokeCompare"_s);
        // Both rows hold both buttons whether offered or not; only their visibility changes. The
        // sizes are asserted first because the checks below index into the lists.
        ASSERT_EQ(opens.size(), 2);
        ASSERT_EQ(compares.size(), 2);
        EXPECT_EQ(opens[0]->isVisible(), row.offered);
        EXPECT_FALSE(opens[1]->isVisible()) << "a recording outside any smoke has nothing to open";
        EXPECT_EQ(compares[0]->isVisible(), row.offered);
        EXPECT_EQ(compares[1]->isVisible(), row.offered);
        // Hidden buttons are not clicked, so the signals are checked only for the host that offers
        // them.
        if (!row.offered)
            continue;
        // The signals are named by text because the list is known here only as a QQuickItem, which
        // declares neither of them.
        QSignalSpy opened(list, SIGNAL(openRequested(QString)));
        QSignalSpy compared(list, SIGNAL(compareRequested(QString)));
        // The clicks go to different rows, and the two signals carry different ids: Open sends the
        // smoke's id from the first row, Compare the cook's id from the second. A count of one
        // each also shows that neither click sets off the other signal.
        view.click(*opens[0]);
        view.click(*compares[1]);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0][0].toString(), u"smoke-a"_s);
        ASSERT_EQ(compared.size(), 1);
        EXPECT_EQ(compared[0][0].toString(), u"cook-b"_s);
    }
}

} // namespace
} // namespace librarytest
