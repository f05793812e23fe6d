#pragma once

// What the benchmarks of views share: one offscreen application drawn by the software renderer in
// the controls' style, percentiles, and the render work of each frame a window draws.

#include "Cinderly/DesignSystem/Style/ControlsStyle.h"

#include <QtCore/qdebug.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qscopeguard.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>
#include <QtTest/qtest.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace benchsupport {

// The renderer and the style are chosen once, before the first engine. Never destroyed: tearing
// the application down at exit races the Qt Quick threads for nothing.
inline void ensureQuickApplication()
{
    if (QGuiApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    cinderly::useCinderlyStyle();
    new QGuiApplication(argc, argv);
}

// This thread's processor time, in seconds: on a shared machine it leaves out the time the thread
// waited for a core. The software renderer draws on the thread that asks for the frame.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

// The render work of every frame the window draws, from beforeSynchronizing to frameSwapped, in
// milliseconds.
class FrameRenders
{
public:
    explicit FrameRenders(QQuickWindow &window)
        : m_window(window)
    {
        m_started = QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [this] {
            m_rendering = true;
            m_timer.start();
        }, Qt::DirectConnection);
        m_swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [this] {
            if (m_rendering)
                m_times.push_back(double(m_timer.nsecsElapsed()) / 1e6);
            m_rendering = false;
        }, Qt::DirectConnection);
    }
    ~FrameRenders()
    {
        QObject::disconnect(m_started);
        QObject::disconnect(m_swapped);
    }
    FrameRenders(const FrameRenders &) = delete;
    FrameRenders &operator=(const FrameRenders &) = delete;

    // Asks for a frame and waits until it is drawn; false when none came.
    bool drawNext(int timeoutMs = 2000)
    {
        const std::size_t before = m_times.size();
        m_window.update();
        return QTest::qWaitFor([&] { return m_times.size() > before; }, timeoutMs);
    }

    const std::vector<double> &times() const { return m_times; }

private:
    QQuickWindow &m_window;
    QMetaObject::Connection m_started;
    QMetaObject::Connection m_swapped;
    QElapsedTimer m_timer;
    std::vector<double> m_times;
    bool m_rendering = false;
};

// Scrolls the flickable down by `step` at each iteration, back to the top at its end, and waits
// for the frame drawn; the frames' median and 95th percentile render times become counters.
inline void scrollFrames(benchmark::State &state, QQuickWindow &window, QObject &flickable, double step)
{
    FrameRenders renders(window);
    double y = 0;
    for (auto _ : state) {
        y += step;
        if (y > flickable.property("contentHeight").toDouble() - flickable.property("height").toDouble())
            y = 0;
        flickable.setProperty("contentY", y);
        if (!renders.drawNext()) {
            state.SkipWithError("a scrolled frame was never drawn");
            return;
        }
    }
    state.counters["median_ms"] = percentile(renders.times(), 0.5);
    state.counters["p95_ms"] = percentile(renders.times(), 0.95);
}

// A QML page in a 1180 x 780 window of its own.
struct QuickPage
{
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;
};

// Shows an empty window, then makes the page from `source` with `properties` and waits for its
// first frame; `firstFrameMs` gets the time from the page's creation to that frame. None when the
// page could not be made or was never drawn.
inline std::optional<QuickPage> showPage(QQmlEngine &engine, const QByteArray &source, const QUrl &url,
                                         const QVariantMap &properties, double *firstFrameMs = nullptr)
{
    QuickPage page;
    page.window = std::make_unique<QQuickWindow>();
    page.window->resize(1180, 780);
    bool swapped = false;
    // The window outlives this call and its flag: the connection must not.
    const QMetaObject::Connection drawn =
        QObject::connect(page.window.get(), &QQuickWindow::frameSwapped, page.window.get(), [&] { swapped = true; });
    const auto forget = qScopeGuard([&] { QObject::disconnect(drawn); });
    page.window->show();
    if (!QTest::qWaitFor([&] { return swapped; }, 5000)) {
        qWarning("the empty window was never drawn");
        return std::nullopt;
    }
    swapped = false;
    QElapsedTimer timer;
    timer.start();
    QQmlComponent component(&engine);
    component.setData(source, url);
    page.root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
    if (!page.root) {
        qWarning() << component.errors();
        return std::nullopt;
    }
    page.root->setParentItem(page.window->contentItem());
    if (!QTest::qWaitFor([&] { return swapped; }, 5000)) {
        qWarning("the page was never drawn");
        return std::nullopt;
    }
    if (firstFrameMs)
        *firstFrameMs = double(timer.nsecsElapsed()) / 1e6;
    return page;
}

// Times the first frame of a new page at each iteration; `makePage(double *firstFrameMs)` returns
// the page (kept until the next iteration) or none, which stops the benchmark with an error.
template<typename MakePage>
void firstFrames(benchmark::State &state, MakePage makePage)
{
    std::vector<double> frames;
    for (auto _ : state) {
        double first = 0;
        const std::optional<QuickPage> page = makePage(&first);
        if (!page) {
            state.SkipWithError("the page was not drawn");
            return;
        }
        frames.push_back(first);
        state.SetIterationTime(first / 1000);
    }
    state.counters["first_ms"] = frames.front();
    state.counters["median_ms"] = percentile(frames, 0.5);
}

} // namespace benchsupport
