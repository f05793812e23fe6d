#include "ChildProcess.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagewriter.h>

#include <gtest/gtest.h>

#include <cstdio>


using namespace Qt::StringLiterals;

namespace {

// An ordinary 12-megapixel camera JPEG: smooth light with fine grain, a few megabytes.
QByteArray cameraPhoto()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    quint32 grain = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = int(grain >> 28);
            line[x] = qRgb((x / 16 + noise) & 0xff, (y / 12 + noise) & 0xff, ((x + y) / 28 + noise) & 0xff);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

class QuitWithDecodesQueued : public ::testing::TestWithParam<const char *>
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        QFile file(s_folder->filePath(u"photo.jpg"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_GT(file.write(cameraPhoto()), 0);
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    static QTemporaryDir *s_folder;
};

QTemporaryDir *QuitWithDecodesQueued::s_folder = nullptr;

// Within a generous bound of quitting, whatever was queued: each decode still running is ended,
// and none waiting starts.
TEST_P(QuitWithDecodesQueued, TheProcessEndsSoonWithoutASignal)
{
    const QTemporaryDir cache;
    QProcess child;
    child.setProgram(QStringLiteral(QUIT_DECODES_CHILD));
    child.setArguments({s_folder->filePath(u"photo.jpg"_s), QString::fromLatin1(GetParam()), u"60"_s, cache.path()});
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer sinceQuit;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &child, [&] {
        if (!sinceQuit.isValid() && child.readAllStandardOutput().contains("quitting"))
            sinceQuit.start();
    });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(environment);
    apptest::leaveNoCoreFile(child);
    QEventLoop loop;
    apptest::quitWhenEnded(child, loop);
    // Only a guard against a hang: the child ends on its own well within a second of quitting.
    QTimer::singleShot(60'000, &loop, [&child] { child.kill(); });
    child.start();
    loop.exec();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "signal " << child.exitCode();
    EXPECT_EQ(child.exitCode(), 0);
    ASSERT_TRUE(sinceQuit.isValid()) << "the child never quit";
    const qint64 took = sinceQuit.elapsed();
    std::printf("%s: %lld ms from quit to exit\n", GetParam(), static_cast<long long>(took));
    EXPECT_LT(took, 5000);
}

// One row for each place a photo is decoded for the screen or for an import.
INSTANTIATE_TEST_SUITE_P(CallSite, QuitWithDecodesQueued, ::testing::Values("cache", "image", "import"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
