#pragma once

// What the benchmarks of views share: one offscreen application drawn by the software renderer in
// the controls' style, percentiles, and the render work of each frame a window draws.

#include "Cinderly/DesignSystem/Style/ControlsStyle.h"

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>
#include <QtTest/qtest.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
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

} // namespace benchsupport
