#include "TesselUI/Following.h"

namespace tessel {

QObject *Following::follow(QObject *followed, std::function<void()> gone)
{
    m_context.reset();
    if (!followed)
        return nullptr;
    m_context = std::make_unique<QObject>();
    QObject::connect(followed, &QObject::destroyed, m_context.get(), [this, gone = std::move(gone)] {
        // Called from a connection this receiver carries: it goes once the call is over.
        m_context.release()->deleteLater();
        gone();
    });
    return m_context.get();
}

} // namespace tessel
