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
