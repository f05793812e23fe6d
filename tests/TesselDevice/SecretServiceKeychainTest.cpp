#include "TesselDevice/KeychainFailure.h"
#include "TesselDevice/KeychainItem.h"

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessel::KeychainFailure;
using tessel::KeychainItem;

namespace {

// Every file below the test's private XDG folders that holds `needle`.
QStringList filesHolding(const QByteArray &needle)
{
    QStringList found;
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        QDirIterator files(qEnvironmentVariable(variable), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
                found.append(file.fileName());
        }
    }
    return found;
}

// Runs without a Secret Service: the session bus address points at nothing.
class SecretServiceKeychain : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/cinderly-tests-bus"); }
};

TEST_F(SecretServiceKeychain, WithoutASecretServiceFailsAndNeverWritesPlainText)
{
    const KeychainItem item(u"com.halvo.CinderlyTests.keychain"_s, u"session"_s, u"Account"_s);
    const QByteArray secret = "token-7f3c9a1e-never-on-disk"_ba;

    try {
        item.set(secret);
        FAIL() << "the save succeeded without a Secret Service";
    } catch (const KeychainFailure &failure) {
        EXPECT_NE(failure.status(), tessel::KeychainStatus::success);
    }
    EXPECT_THROW((void)item.read(), KeychainFailure);

    EXPECT_EQ(filesHolding(secret), QStringList());
    EXPECT_EQ(filesHolding(secret.toBase64()), QStringList());
}

TEST_F(SecretServiceKeychain, TheLoginKeychainIsEmptyAndNeedsNoService)
{
    const KeychainItem item(u"com.halvo.CinderlyTests.keychain"_s, u"session"_s, u"Account"_s);

    EXPECT_EQ(item.read(false), std::nullopt);
    EXPECT_NO_THROW(item.delete_(false));
}

} // namespace
