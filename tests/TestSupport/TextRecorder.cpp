/*
 * Records where text lands when a QPainter paints on the device. The painter gets an engine that
 * takes in transform changes, maps the ink of each text item through the current one and appends
 * it to a list; the other drawing calls do nothing. The list is never cleared, so several
 * paintings on one recorder add up, and texts() returns a reference into the engine that is valid
 * as long as the recorder.
 */
#include "TestSupport/TextRecorder.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

#include <climits>
#include <cmath>

namespace testsupport {

class TextRecorder::Engine : public QPaintEngine
{
public:
    // Claiming all features leaves transforms to the engine, so points arrive unmapped and
    // drawTextItem has to map them.
    Engine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        // The state carries a new transform only when this flag is set; otherwise the last one
        // still holds.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    // The point is the start of the baseline, and the tight rectangle is relative to it: ink at
    // (1, -9) sized 20 by 9, drawn at (10, 30), lies at (11, 21) before the transform. Under a
    // rotation mapRect gives the upright box around the ink.
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The ink, not the line: a line's ascent leaves room above the digits that no label fills.
        const QRectF ink = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(p);
        texts.append({item.text(), m_transform.mapRect(ink)});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<RecordedText> texts;

private:
    QTransform m_transform;
};

TextRecorder::TextRecorder(QSizeF size)
    : m_size(size)
    , m_engine(std::make_unique<Engine>())
{
}

TextRecorder::~TextRecorder() = default;

QPaintEngine *TextRecorder::paintEngine() const
{
    return m_engine.get();
}

const QList<RecordedText> &TextRecorder::texts() const
{
    return m_engine->texts;
}

QList<RecordedText> TextRecorder::outside(qreal slack) const
{
    // For a size of 100 by 50 and a slack of 0.5, ink may run from -0.5 to 100.5 across: a right
    // edge at 100.4 passes, one at 100.6 is returned.
    const QRectF inside = QRectF(QPointF(0, 0), m_size).adjusted(-slack, -slack, slack, slack);
    QList<RecordedText> found;
    for (const RecordedText &text : m_engine->texts) {
        if (!inside.contains(text.rect))
            found.append(text);
    }
    return found;
}

int TextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return int(std::ceil(m_size.width()));
    case PdmHeight:
        return int(std::ceil(m_size.height()));
    case PdmWidthMM:
        // Millimetres at the 96 dpi reported below: a width of 96 gives 25.
        return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace testsupport
