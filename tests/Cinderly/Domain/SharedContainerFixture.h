#pragma once

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QtCore/qbytearray.h>
#include <QtCore/qfile.h>
#include <QtCore/qglobal.h>

// Points the shared container at a fresh private folder for each test.
class SharedContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = qgetenv("CINDERLY_SHARED_CONTAINER");
        m_hadPrevious = qEnvironmentVariableIsSet("CINDERLY_SHARED_CONTAINER");
        qputenv("CINDERLY_SHARED_CONTAINER", QFile::encodeName(container()));
    }

    void TearDown() override
    {
        if (m_hadPrevious)
            qputenv("CINDERLY_SHARED_CONTAINER", m_previous);
        else
            qunsetenv("CINDERLY_SHARED_CONTAINER");
    }

    QString container() const { return folder.filePath(QStringLiteral("group")); }
    QString containerFile(const QString &name) const { return container() + u'/' + name; }

    testsupport::TemporaryFolder folder;

private:
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// A queue of quick notes as the programs write them, each for the smoker "s1": at most `bytes`
// long, and short of it by less than one more note.
inline QByteArray queuedNotes(qint64 bytes)
{
    QByteArray queue = "[";
    for (qint64 index = 0;; ++index) {
        const QByteArray note = R"({"createdAt":1700000000000,"id":"00000000-0000-4000-8000-)"
            + QByteArray::number(index).rightJustified(12, '0') + R"(","kind":{"mark":{"preset":"spritzed","smokerID":"s1"}}})";
        if (queue.size() + (index == 0 ? 0 : 1) + note.size() + 1 > bytes)
            break;
        queue += (index == 0 ? "" : ",") + note;
    }
    return queue + "]";
}
