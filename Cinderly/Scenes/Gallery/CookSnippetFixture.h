#pragma once

// The check-a-smoke cards of smokers in each kind of state: live with two probes (the one with a
// target first), stale and dimmed, waiting without readings, and offline in Celsius.

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class CookSnippetFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList snippets READ snippets CONSTANT)

public:
    explicit CookSnippetFixture(QObject *parent = nullptr);

    const QVariantList &snippets() const { return m_snippets; }

private:
    QVariantList m_snippets;
};

} // namespace cinderly
