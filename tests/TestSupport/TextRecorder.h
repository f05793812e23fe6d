#pragma once

// A paint device that keeps where every piece of text painted on it lies, for tests that check
// labels stay inside a picture. Everything else painted on it is dropped.

#include <QtCore/qlist.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qpaintdevice.h>
#include <QtGui/qpaintengine.h>
#include <QtGui/qtransform.h>

#include <memory>

namespace testsupport {

struct RecordedText
{
    QString text;
    // Its ink, in the device's coordinates.
    QRectF rect;
};

class TextRecorder : public QPaintDevice
{
public:
    // The device is as large as the size rounded up; texts are checked against the size itself.
    explicit TextRecorder(QSizeF size);
    ~TextRecorder() override;

    QPaintEngine *paintEngine() const override;
    const QList<RecordedText> &texts() const;
    // The texts that reach past the device's edges by more than `slack`.
    QList<RecordedText> outside(qreal slack = 0.5) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSizeF m_size;
    std::unique_ptr<Engine> m_engine;
};

} // namespace testsupport
