// The file dialog host playing the desktop's file dialog for the views: the test plays the user in
// Qt's own dialog, which is what an offscreen desktop gets.

#include "AppFixture.h"

#include "Cinderly/App/FileDialogHost.h"
#include "Cinderly/App/SaveLocation.h"

#include "TesselUI/OpenFiles.h"
#include "TestSupport/RunTask.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <memory>

namespace apptest {
namespace {

using cinderly::FileDialogHost;

class FileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 640; height: 480; visible: true }\n", QUrl());
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window) << qPrintable(component.errorString());
        window->requestActivate();
    }

    // Picks `file` in the dialog on screen, as a click in its list (or typing its name) would, and
    // presses its accepting button.
    void pick(const QString &file)
    {
        QObject *dialog = host.currentDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(pickInFileDialog(*dialog, *window, file)) << "the dialog is not on screen";
    }

    QString existingFile(const QString &name)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    QTemporaryDir folder;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    FileDialogHost host{engine};
};

TEST_F(FileDialogTest, AViewsRequestForFilesIsAnsweredWithTheFileTheUserPicks)
{
    const QString picked = existingFile(QStringLiteral("brisket.jpg"));
    tessel::OpenFiles files;
    QSignalSpy chosen(&files, &tessel::OpenFiles::chosen);

    const int request = files.choose(QStringLiteral("Attach Files"));
    ASSERT_TRUE(host.currentDialog());
    EXPECT_EQ(host.currentDialog()->property("title").toString(), QStringLiteral("Attach Files"));
    pick(picked);

    ASSERT_TRUE(testsupport::waitUntil([&] { return chosen.size() == 1; }));
    EXPECT_EQ(chosen.at(0).at(0).toInt(), request);
    EXPECT_EQ(chosen.at(0).at(1).toStringList(), QStringList{picked});
}

TEST_F(FileDialogTest, ACancelledDialogAnswersNothingAndGoes)
{
    bool answered = false;
    host.ask({.title = QStringLiteral("Add Photos")}, [&](const QStringList &) { answered = true; });
    QPointer<QObject> dialog = host.currentDialog();
    ASSERT_TRUE(dialog);

    QMetaObject::invokeMethod(dialog.data(), "reject");

    ASSERT_TRUE(testsupport::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_FALSE(answered);
}

TEST_F(FileDialogTest, SavingOffersTheSuggestedNameAndAnswersTheChosenPath)
{
    QStringList answer;
    host.ask({.title = QStringLiteral("Export"), .saving = true, .nameFilters = {QStringLiteral("JSON (*.json)")},
              .suggestedName = QStringLiteral("Brisket.json")},
             [&](const QStringList &paths) { answer = paths; });
    QObject *dialog = host.currentDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("selectedFile").toUrl().fileName(), QStringLiteral("Brisket.json"));

    const QString target = folder.filePath(QStringLiteral("Saved.json"));
    pick(target);

    ASSERT_TRUE(testsupport::waitUntil([&] { return !answer.isEmpty(); }));
    EXPECT_EQ(answer, QStringList{target});
}

TEST_F(FileDialogTest, AViewAskingWhereToSaveHearsThePathOrAnEmptyOneForACancel)
{
    cinderly::SaveLocation location;
    QSignalSpy answered(&location, &cinderly::SaveLocation::answered);
    const int saved = location.choose(QStringLiteral("Export Smoke"), QStringLiteral("Cinderly-2026-12-17-ribs.zip"),
                                      {QStringLiteral("ZIP archive (*.zip)")});
    ASSERT_TRUE(host.currentDialog());
    EXPECT_EQ(host.currentDialog()->property("selectedFile").toUrl().fileName(), QStringLiteral("Cinderly-2026-12-17-ribs.zip"));
    const QString target = folder.filePath(QStringLiteral("Ribs.zip"));
    pick(target);
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered.size() == 1; }));
    EXPECT_EQ(answered.at(0).at(0).toInt(), saved);
    EXPECT_EQ(answered.at(0).at(1).toString(), target);

    const int cancelled = location.choose(QStringLiteral("Export Smoke"), QStringLiteral("Ribs.json"), {});
    ASSERT_TRUE(host.currentDialog());
    QMetaObject::invokeMethod(host.currentDialog(), "reject");
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered.size() == 2; }));
    EXPECT_EQ(answered.at(1).at(0).toInt(), cancelled);
    EXPECT_TRUE(answered.at(1).at(1).toString().isEmpty());
}

} // namespace
} // namespace apptest
