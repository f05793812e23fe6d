#pragma once

// The support tickets and the maker's other apps as views read them: read-only value types with
// flat properties; an absent value reads as undefined.

#include "TesselCore/PromotedApp.h"
#include "TesselCore/SupportTicketRecords.h"

#include <QtCore/qobjectdefs.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace tessel {

// One support ticket of the owner.
class SupportTicketValue
{
    Q_GADGET
    QML_VALUE_TYPE(ticket)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString reference READ reference CONSTANT)
    Q_PROPERTY(QString subject READ subject CONSTANT)
    // "open", "waiting_customer", "closed" or "unknown".
    Q_PROPERTY(QString status READ status CONSTANT)
    Q_PROPERTY(QString statusTitle READ statusTitle CONSTANT)
    Q_PROPERTY(bool isClosed READ isClosed CONSTANT)
    Q_PROPERTY(bool unread READ unread CONSTANT)
    // Milliseconds since 1970, or undefined when the service's text is no date.
    Q_PROPERTY(QVariant createdAt READ createdAt CONSTANT)
    Q_PROPERTY(QVariant updatedAt READ updatedAt CONSTANT)
    Q_PROPERTY(double lastSequence READ lastSequence CONSTANT)

public:
    SupportTicketValue() = default;
    explicit SupportTicketValue(SupportTicket ticket) : m_ticket(std::move(ticket)) {}

    const SupportTicket &record() const { return m_ticket; }
    const QString &id() const { return m_ticket.id; }
    const QString &reference() const { return m_ticket.reference; }
    const QString &subject() const { return m_ticket.subject; }
    QString status() const;
    QString statusTitle() const;
    bool isClosed() const { return m_ticket.status == SupportStatus::closed; }
    bool unread() const { return m_ticket.unread; }
    QVariant createdAt() const;
    QVariant updatedAt() const;
    double lastSequence() const { return double(m_ticket.lastSequence); }

    bool operator==(const SupportTicketValue &) const = default;

private:
    SupportTicket m_ticket;
};

// One of the maker's other apps.
class PromotedAppValue
{
    Q_GADGET
    QML_VALUE_TYPE(promotedApp)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString project READ project CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString shortDescription READ shortDescription CONSTANT)
    // "ios", "ipados", "macos", "tvos", "visionos", "watchos", or others the service names.
    Q_PROPERTY(QStringList platforms READ platforms CONSTANT)
    Q_PROPERTY(QVariant iconURL READ iconURL CONSTANT)
    Q_PROPERTY(QVariant headerURL READ headerURL CONSTANT)
    Q_PROPERTY(QVariant appStoreURL READ appStoreURL CONSTANT)
    Q_PROPERTY(QVariant testflightURL READ testflightURL CONSTANT)
    Q_PROPERTY(QVariant websiteURL READ websiteURL CONSTANT)
    // The App Store page, else TestFlight, else the website.
    Q_PROPERTY(QVariant primaryURL READ primaryURL CONSTANT)
    Q_PROPERTY(QVariant bundleID READ bundleID CONSTANT)

public:
    PromotedAppValue() = default;
    explicit PromotedAppValue(PromotedApp app) : m_app(std::move(app)) {}

    const PromotedApp &record() const { return m_app; }
    const QString &id() const { return m_app.id; }
    const QString &project() const { return m_app.project; }
    const QString &name() const { return m_app.name; }
    const QString &shortDescription() const { return m_app.shortDescription; }
    QStringList platforms() const { return m_app.platforms; }
    QVariant iconURL() const { return url(m_app.iconURL); }
    QVariant headerURL() const { return url(m_app.headerURL); }
    QVariant appStoreURL() const { return url(m_app.appStoreURL); }
    QVariant testflightURL() const { return url(m_app.testflightURL); }
    QVariant websiteURL() const { return url(m_app.websiteURL); }
    QVariant primaryURL() const { return url(m_app.primaryURL()); }
    QVariant bundleID() const { return m_app.bundleID ? QVariant(*m_app.bundleID) : QVariant(); }

    bool operator==(const PromotedAppValue &) const = default;

private:
    static QVariant url(const std::optional<QUrl> &url) { return url ? QVariant(*url) : QVariant(); }

    PromotedApp m_app;
};

} // namespace tessel
