// The browser sign-in's stand-ins: the one-shot box, the browser session and the hand-over of the
// callback address from a second process through a local socket.

#include "AccountTestSupport.h"

#include "TesselAccount/BrowserSession.h"
#include "TesselAccount/SignInCallbackChannel.h"
#include "TesselAccount/WebSignInCallbacks.h"

#include "TesselCore/TesselError.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>
#include <QtGui/qwindow.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <future>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using accounttest::AccountHarness;
using accounttest::AccountLog;
using accounttest::failureOf;
using accounttest::isTesselStatus;
using accounttest::runTask;
using accounttest::start;
using accounttest::waitUntil;
using tessel::BrowserSession;
using tessel::SignInCallbackChannel;
using tessel::WebSignInCallbacks;

namespace {

const QString address = u"com.halvo.cinderly.auth://callback?state=s&ticket=t"_s;

// Hands the address over from another thread, as the second process does, while this thread's
// event loop serves the channel.
bool handOverFromAnotherThread(const QString &text, const QString &folder)
{
    // The texts are captured by value, so the worker thread shares no string object with this one.
    auto result = std::async(std::launch::async, [text, folder] { return SignInCallbackChannel::handOver(text, folder); });
    // Polling with a zero timeout keeps the event loop turning. The outcome of the wait can be
    // dropped, because get() blocks until the worker is done in any case.
    static_cast<void>(waitUntil([&] { return result.wait_for(0s) == std::future_status::ready; }));
    return result.get();
}

// No failure at all gives false, just like a failure of another kind, so a call that went through
// does not pass as a refused one.
bool isInvalidResponse(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const tessel::TesselError &error) {
        return error.kind() == tessel::TesselError::Kind::invalidResponse;
    } catch (...) {
    }
    return false;
}

} // namespace

TEST(SignInCallbacks, TheFirstOutcomeEndsTheWaitAndTheRestIsDropped)
{
    QWindow window;
    WebSignInCallbacks callbacks;
    QList<QUrl> opened;
    BrowserSession session(&window, callbacks, [&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // An early address is refused and not kept for later: the open() below still has to wait for
    // its own.
    EXPECT_FALSE(callbacks.deliver(address)); // nobody waits yet

    auto returned = start(session.open(QUrl(u"https://example.invalid/auth/authorize"_s), u"com.halvo.cinderly.auth"_s));
    // The task reaches its wait only as the loop runs. Delivering sooner would be refused like the
    // attempt above.
    ASSERT_TRUE(waitUntil([&] { return callbacks.isWaiting(); }));
    EXPECT_EQ(opened, QList{QUrl(u"https://example.invalid/auth/authorize"_s)});
    EXPECT_TRUE(callbacks.deliver(address));
    // The first delivery has settled the outcome, even if the waiting task has not resumed yet, so
    // a later address and a cancel both report that they changed nothing.
    EXPECT_FALSE(callbacks.deliver(u"second"_s));
    EXPECT_FALSE(callbacks.cancel());
    ASSERT_TRUE(waitUntil([&] { return returned.finished(); }));
    EXPECT_EQ(returned.handle.result(), address);
    EXPECT_FALSE(callbacks.isWaiting());

    auto cancelled = start(session.open(QUrl(u"https://example.invalid/"_s), u"s"_s));
    ASSERT_TRUE(waitUntil([&] { return callbacks.isWaiting(); }));
    EXPECT_TRUE(callbacks.cancel());
    ASSERT_TRUE(waitUntil([&] { return cancelled.finished(); }));
    // Cancelling ends in an empty result instead of an exception, which keeps it apart from a
    // browser that could not be opened.
    EXPECT_EQ(cancelled.handle.result(), std::nullopt);

    // A sign-in that goes away closes the box behind it.
    auto abandoned = start(session.open(QUrl(u"https://example.invalid/"_s), u"s"_s));
    ASSERT_TRUE(waitUntil([&] { return callbacks.isWaiting(); }));
    abandoned.handle.cancel();
    ASSERT_TRUE(waitUntil([&] { return abandoned.finished(); }));
    // If the box stayed open, it would accept a later address that nobody is left to use.
    EXPECT_FALSE(callbacks.isWaiting());
}

TEST(SignInCallbacks, NothingIsShownWithoutAWindowOrABrowser)
{
    WebSignInCallbacks callbacks;
    // The opener would succeed here, so the missing window alone causes the failure. The second
    // session turns this round, with a window but an opener that reports false.
    BrowserSession windowless(nullptr, callbacks, [](const QUrl &) { return true; });
    EXPECT_TRUE(isInvalidResponse(failureOf([&] { runTask(windowless.open(QUrl(u"https://x.invalid/"_s), u"s"_s)); })));

    QWindow window;
    BrowserSession noBrowser(&window, callbacks, [](const QUrl &) { return false; });
    EXPECT_TRUE(isInvalidResponse(failureOf([&] { runTask(noBrowser.open(QUrl(u"https://x.invalid/"_s), u"s"_s)); })));
    // A failed open must not leave the box waiting, or the next address would be taken for a
    // sign-in that never began.
    EXPECT_FALSE(callbacks.isWaiting());
}

TEST(CallbackChannel, HandsTheAddressFromTheSecondProcessToTheRunningOne)
{
    testsupport::TemporaryFolder folder;
    const QString path = folder.filePath(u"runtime"_s);
    SignInCallbackChannel channel;
    ASSERT_TRUE(channel.listen(path));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The folder did not exist before listen(), which has to create it for its owner alone. The
    // mask drops the file type and keeps the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0700);

    QStringList received;
    QObject::connect(&channel, &SignInCallbackChannel::received, &channel, [&](const QString &text) { received.append(text); });
    EXPECT_TRUE(handOverFromAnotherThread(address, path));
    // The result above tells of the hand-over only; the signal may still be on its way through the
    // event loop.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received.first(), address);

    // What no address can be never arrives.
    EXPECT_FALSE(handOverFromAnotherThread(QString(SignInCallbackChannel::maximumAddressBytes + 1, u'a'), path));
    // The text before is one byte over the limit, as each "a" takes one byte. This one is short
    // enough and has only its line break against it.
    EXPECT_FALSE(handOverFromAnotherThread(u"a\nb"_s, path));
    EXPECT_EQ(received.size(), 1);

    // A second instance does not take the channel over.
    SignInCallbackChannel second;
    // The first channel is still listening, so its socket must be recognised as live and left
    // alone. The next test covers a dead one, which is replaced.
    EXPECT_FALSE(second.listen(path));
}

TEST(CallbackChannel, RefusesAFolderOthersCanEnterAndReplacesASocketLeftBehind)
{
    testsupport::TemporaryFolder folder;
    const QString open = folder.filePath(u"open"_s);
    ASSERT_TRUE(QDir().mkpath(open));
    // Set explicitly, because the mode a new folder gets depends on the umask. With 0755 other
    // users can list and enter it.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    SignInCallbackChannel channel;
    EXPECT_FALSE(channel.listen(open));
    EXPECT_FALSE(SignInCallbackChannel::handOver(address, open));

    // A socket file whose listener has gone, as a crash leaves it.
    const QString path = folder.filePath(u"runtime"_s);
    // bind() needs an existing folder, and going through the channel's own check gives one that
    // listen() will later accept.
    ASSERT_TRUE(SignInCallbackChannel::isPrivateFolder(path, true));
    const QByteArray socketPath = QFile::encodeName(SignInCallbackChannel::socketPath(path));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first, so the path stays terminated: the copy below leaves out the final null byte.
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    std::memcpy(name.sun_path, socketPath.constData(), size_t(socketPath.size()));
    // Binding creates the socket file, and closing the descriptor does not remove it. What remains
    // is a file at the channel's path that nothing answers on.
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr *>(&name), sizeof name), 0);
    ::close(descriptor);

    EXPECT_TRUE(channel.listen(path));
    QStringList received;
    QObject::connect(&channel, &SignInCallbackChannel::received, &channel, [&](const QString &text) { received.append(text); });
    // An address that arrives proves that the new socket can be reached, which the result of
    // listen() alone would not show.
    EXPECT_TRUE(handOverFromAnotherThread(address, path));
    EXPECT_TRUE(waitUntil([&] { return received.size() == 1; }));
}
