// The render work of the gallery's card page: twelve cards of different heights at 1280×800 in an
// offscreen window drawn by the software renderer, from the start of a frame's synchronisation to
// its swap, median and 95th percentile over 40 frames.
//
//   build/bench/bench/Cinderly/DesignSystem/CinderlyDesignSystemBenchmarks
//   build/bench/bench/Cinderly/DesignSystem/CinderlyDesignSystemBenchmarks --device-pixel-ratio=2
//
// ColdFrames: each frame follows a change of the page's width by a point, so that every card has a
// size no frame had before (and each card's text wraps anew). FirstFrame: the page's first frame
// with nothing painted before, as a window opening shows it.

#include "Cinderly/DesignSystem/PictureCache.h"
#include "Cinderly/DesignSystem/Style/ControlsStyle.h"
#include "Cinderly/DesignSystem/Theme.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr QSize windowSize(1280, 800);
constexpr int framesMeasured = 40;

// The page in a window, and the render work of each frame drawn.
class CardPage
{
public:
    explicit CardPage(bool dark)
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        cinderly::Theme &theme = *cinderly::Theme::of(&m_engine);
        theme.setAppearance(dark ? cinderly::Appearance::darkAqua() : cinderly::Appearance::aqua());
        m_window.setColor(theme.palette()->windowBackground());
        m_window.resize(windowSize);
        QObject::connect(&m_window, &QQuickWindow::beforeSynchronizing, &m_window, [this] { m_clock.start(); },
                         Qt::DirectConnection);
        QObject::connect(&m_window, &QQuickWindow::frameSwapped, &m_window, [this] {
            m_lastFrame = m_clock.nsecsElapsed();
            m_frames.quit();
        }, Qt::DirectConnection);
        m_window.show();

        QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/CinderlyGallery/GalleryCards.qml")));
        m_page.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_page) {
            m_error = component.errorString();
            return;
        }
        m_page->setParentItem(m_window.contentItem());
        m_page->setPosition(QPointF(32, 32));
    }

    QString error() const { return m_error; }

    // Sets the page's width and draws the frame that shows it; the frame's render work in ns.
    qint64 frameAtWidth(qreal width)
    {
        m_page->setWidth(width);
        m_lastFrame = -1;
        m_window.requestUpdate();
        QTimer::singleShot(5000, &m_frames, &QEventLoop::quit);
        m_frames.exec();
        return m_lastFrame;
    }

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_page;
    QEventLoop m_frames;
    QElapsedTimer m_clock;
    qint64 m_lastFrame = -1;
    QString m_error;
};

void report(benchmark::State &state, std::vector<qint64> frames)
{
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double quantile) { return double(frames[std::size_t(quantile * double(frames.size() - 1))]) / 1e6; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["dpr"] = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1;
}

void BM_CardPageColdFrames(benchmark::State &state)
{
    const bool dark = state.range(0) != 0;
    for (auto _ : state) {
        cinderly::PictureCache::clear();
        CardPage page(dark);
        if (!page.error().isEmpty()) {
            state.SkipWithError(qPrintable(page.error()));
            return;
        }
        page.frameAtWidth(windowSize.width() - 64);
        std::vector<qint64> frames;
        for (int frame = 1; frame <= framesMeasured; ++frame)
            frames.push_back(page.frameAtWidth(windowSize.width() - 64 - frame));
        report(state, frames);
    }
}
BENCHMARK(BM_CardPageColdFrames)->Arg(0)->Arg(1)->ArgName("dark")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CardPageFirstFrame(benchmark::State &state)
{
    const bool dark = state.range(0) != 0;
    std::vector<qint64> frames;
    for (auto _ : state) {
        for (int frame = 0; frame < framesMeasured; ++frame) {
            cinderly::PictureCache::clear();
            CardPage page(dark);
            if (!page.error().isEmpty()) {
                state.SkipWithError(qPrintable(page.error()));
                return;
            }
            frames.push_back(page.frameAtWidth(windowSize.width() - 64));
        }
    }
    report(state, frames);
}
BENCHMARK(BM_CardPageFirstFrame)->Arg(0)->Arg(1)->ArgName("dark")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // --device-pixel-ratio=2 draws at twice the pixels per point, as a high-density screen does.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--device-pixel-ratio=", 21) == 0)
            qputenv("QT_SCALE_FACTOR", argv[i] + 21);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    cinderly::useCinderlyStyle();
    std::vector<char *> benchmarkArguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--device-pixel-ratio=", 21) != 0)
            benchmarkArguments.push_back(argv[i]);
    }
    int benchmarkCount = int(benchmarkArguments.size());
    benchmark::Initialize(&benchmarkCount, benchmarkArguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
