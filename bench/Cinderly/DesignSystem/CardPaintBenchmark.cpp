// A dashboard of 12 Ember cards with their shadows at 1600×900: the first paint, which blurs the
// shadow once, and repaints, which draw the cached picture.
//
//   build/bench/bench/Cinderly/DesignSystem/CinderlyDesignSystemBenchmarks

#include "Cinderly/DesignSystem/CardSurfacePainter.h"
#include "Cinderly/DesignSystem/PictureCache.h"
#include "Cinderly/DesignSystem/Theme.h"

#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The grid fits the image: the columns end at 32 + 4 × 360 + 3 × 24 = 1544 and the rows at 32 + 3
// × 200 + 2 × 24 = 680.
constexpr QSize dashboardSize(1600, 900);
constexpr QSizeF cardSize(360, 200);
constexpr int cardColumns = 4;
constexpr int cardCount = 12;

void paintDashboard(QImage &target, bool dark)
{
    QPainter painter(&target);
    const qreal margin = cinderly::CardSurfacePainter::shadowMargin;
    for (int card = 0; card < cardCount; ++card) {
        // Cards fill row by row, the integer division giving the row: card 5 is in column 1 of row
        // 1, so its origin is (32 + 384, 32 + 224) = (416, 256).
        const QPointF origin(32 + (card % cardColumns) * (cardSize.width() + 24), 32 + (card / cardColumns) * (cardSize.height() + 24));
        // The picture reaches past the card by the shadow margin, so it is drawn that much up and
        // left to put the card's own corner on the origin. All twelve cards pass the same
        // arguments, so one cached picture serves them.
        painter.drawImage(origin - QPointF(margin, margin), cinderly::CardSurfacePainter::picture(cardSize, 20, dark, 1));
    }
}

void BM_CardsFirstPaint(benchmark::State &state)
{
    QImage target(dashboardSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Cleared inside the loop, or only the first iteration would pay for the blur.
        cinderly::PictureCache::clear();
        target.fill(Qt::white);
        paintDashboard(target, false);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_CardsFirstPaint)->Unit(benchmark::kMillisecond);

void BM_CardsRepaintFromCache(benchmark::State &state)
{
    QImage target(dashboardSize, QImage::Format_ARGB32_Premultiplied);
    // Clearing and painting once before timing starts the loop from the same cache, whichever
    // benchmarks ran earlier.
    cinderly::PictureCache::clear();
    paintDashboard(target, false);
    for (auto _ : state) {
        target.fill(Qt::white);
        paintDashboard(target, false);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_CardsRepaintFromCache)->Unit(benchmark::kMillisecond);

// The same grid as QML shows it, drawn by Qt Quick's software renderer into an offscreen window;
// each repaint follows a change of the cards' content, the picture being cached.
void BM_CardsWindowRepaint(benchmark::State &state)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
import Cinderly.DesignSystem
Grid {
    id: dashboard
    property int tick: 0
    x: 32; y: 32; columns: 4; spacing: 24
    Repeater {
        model: 12
        EmberCard {
            width: 360; height: 200
            StyledText { text: "Smoker " + (dashboard.tick + index) }
        }
    }
})", QUrl(QStringLiteral("qrc:/bench/Dashboard.qml")));
    std::unique_ptr<QObject> object(component.create());
    auto *grid = qobject_cast<QQuickItem *>(object.get());
    if (!grid) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    window.resize(dashboardSize);
    // This sets the visual parent only: `object` still owns the grid and, being declared before
    // the window, outlives it.
    grid->setParentItem(window.contentItem());
    window.show();
    // An untimed grab takes the cost of the first drawing out of the loop.
    window.grabWindow();
    int tick = 0;
    for (auto _ : state) {
        // A new tick changes the text of every card: tick 1 shows "Smoker 1" to "Smoker 12", tick
        // 2 "Smoker 2" to "Smoker 13".
        grid->setProperty("tick", ++tick);
        benchmark::DoNotOptimize(window.grabWindow().constBits());
    }
}
BENCHMARK(BM_CardsWindowRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // The platform is chosen when the application object is constructed, so the variable has to be
    // set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
