/*
 * Checks the About window's credits twice: as the paragraphs built from an application ID and a
 * releases address, and as the text shown in the window that the menu command opens. The second
 * test needs the application's model attached to the QML engine before the window registry makes a
 * window from it.
 */
#include "../App/AppFixture.h"

#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/Scenes/AboutCredits.h"
#include "Cinderly/Scenes/MenuCommands.h"

#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace scenestest {

namespace {

// Searches depth first through the visual children, starting with the item itself, and returns
// null when no objectName matches.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

TEST(AboutCredits, theDeploymentsDomainsTheAttributionAndTheDisclaimerAsPlainText)
{
    const QStringList credits = cinderly::AboutCredits::paragraphs(
        u"com.halvo.Cinderly"_s, QUrl(u"https://Cinderly.example.invalid/releases/latest"_s));
    ASSERT_EQ(credits.size(), 3);
    // The ID's leading parts are turned round, com.halvo to halvo.com, and the address is cut to
    // its host in lower case.
    EXPECT_EQ(credits[0], u"halvo.com \u00B7 cinderly.example.invalid \u00B7 Privacy Policy"_s);
    EXPECT_TRUE(credits[1].contains(u"Apache License 2.0"_s));
    EXPECT_EQ(credits[2], u"Cinderly is not affiliated with or endorsed by Pit Boss or Dansons. Product names are "
                          "trademarks of their owners."_s);
    // Neither an address with its scheme nor markup may appear, since the window shows the
    // paragraphs as plain text.
    for (const QString &paragraph : credits)
        EXPECT_FALSE(paragraph.contains(u"://"_s) || paragraph.contains(u'<')) << paragraph.toStdString();
}

TEST(AboutCredits, theAboutCommandOpensTheAboutWindowOnce)
{
    apptest::AppHarness harness;
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    harness.model().attach(engine);
    cinderly::WindowRegistry windows(engine);
    cinderly::MenuCommands commands;
    commands.setWindows(&windows);
    commands.showAbout();
    QQuickWindow *about = windows.window(u"about"_s);
    ASSERT_TRUE(about);
    // The registry keeps the window under its name, so the second command finds it there and the
    // count stays at 1.
    commands.showAbout();
    EXPECT_EQ(windows.windows().size(), 1) << "raised again, not made twice";
    const QQuickItem *credit = findItem(about->contentItem(), u"credit2"_s);
    ASSERT_TRUE(credit);
    EXPECT_EQ(credit->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(credit->property("text").toString().startsWith(u"Cinderly is not affiliated"_s));
}

} // namespace

} // namespace scenestest
