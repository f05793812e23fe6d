#pragma once

// The support, diagnostics and Our Apps models for the gallery, each in the state a page shows it:
// support screens of a guest, of a signed-out account, of an account with tickets, one whose list
// is still loading and one whose list failed; a draft in the composer; a ticket with a reply; a
// diagnostics form being written; the apps list loaded and unavailable. The models talk to
// development services run in this process on loopback, so the views read them as they read the
// real service.

// Qt's and the standard headers first: moc reads the task headers' <concepts> and needs the
// library's configuration defined before it.
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "Platform/Tasks/TaskScope.h"

namespace devservices {
class TesselDevService;
}
namespace tessel {
class DiagnosticLogStore;
class DiagnosticSupportModel;
class PromoModel;
class SupportModel;
}

namespace tessel {

class SupportGalleryFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tessel::SupportModel *guest READ guest CONSTANT)
    Q_PROPERTY(tessel::SupportModel *signedOut READ signedOut CONSTANT)
    Q_PROPERTY(tessel::SupportModel *signedIn READ signedIn CONSTANT)
    Q_PROPERTY(tessel::SupportModel *loading READ loading CONSTANT)
    Q_PROPERTY(tessel::SupportModel *failing READ failing CONSTANT)
    Q_PROPERTY(tessel::SupportModel *composer READ composer CONSTANT)
    Q_PROPERTY(tessel::SupportModel *conversation READ conversation CONSTANT)
    Q_PROPERTY(QString conversationTicketID READ conversationTicketID NOTIFY readyChanged)
    Q_PROPERTY(tessel::DiagnosticSupportModel *diagnostics READ diagnostics CONSTANT)
    Q_PROPERTY(tessel::DiagnosticSupportModel *diagnosticsForm READ diagnosticsForm CONSTANT)
    Q_PROPERTY(tessel::PromoModel *apps READ apps CONSTANT)
    Q_PROPERTY(tessel::PromoModel *appsUnavailable READ appsUnavailable CONSTANT)
    // The tickets, draft and conversation are in place: the views may be shown.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // Every list the shown views asked for has come (the loading one stays loading), so a picture
    // shows the states as they stand.
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    explicit SupportGalleryFixture(QObject *parent = nullptr);
    ~SupportGalleryFixture() override;

    SupportModel *guest() const { return m_guest.get(); }
    SupportModel *signedOut() const { return m_signedOut.get(); }
    SupportModel *signedIn() const { return m_signedIn.get(); }
    SupportModel *loading() const { return m_loading.get(); }
    SupportModel *failing() const { return m_failing.get(); }
    SupportModel *composer() const { return m_composer.get(); }
    SupportModel *conversation() const { return m_conversation.get(); }
    QString conversationTicketID() const { return m_conversationTicketID; }
    DiagnosticSupportModel *diagnostics() const { return m_diagnostics.get(); }
    DiagnosticSupportModel *diagnosticsForm() const { return m_diagnosticsForm.get(); }
    PromoModel *apps() const { return m_apps.get(); }
    PromoModel *appsUnavailable() const { return m_appsUnavailable.get(); }
    bool ready() const { return m_ready; }
    bool settled() const;

Q_SIGNALS:
    void readyChanged();
    void settledChanged();

private:
    class Context;
    class DiagnosticContext;

    std::unique_ptr<SupportModel> makeModel(const std::shared_ptr<Context> &context, const QString &name);
    void followListLoads(SupportModel *model);

    QTemporaryDir m_folder;
    // The service that answers; one that holds every list back; one that refuses every list.
    std::unique_ptr<devservices::TesselDevService> m_service;
    std::unique_ptr<devservices::TesselDevService> m_heldService;
    std::unique_ptr<devservices::TesselDevService> m_failingService;
    std::shared_ptr<DiagnosticLogStore> m_logStore;
    std::shared_ptr<DiagnosticContext> m_diagnosticContext;
    std::unique_ptr<SupportModel> m_guest;
    std::unique_ptr<SupportModel> m_signedOut;
    std::unique_ptr<SupportModel> m_signedIn;
    std::unique_ptr<SupportModel> m_loading;
    std::unique_ptr<SupportModel> m_failing;
    std::unique_ptr<SupportModel> m_composer;
    std::unique_ptr<SupportModel> m_conversation;
    std::unique_ptr<DiagnosticSupportModel> m_diagnostics;
    std::unique_ptr<DiagnosticSupportModel> m_diagnosticsForm;
    std::unique_ptr<PromoModel> m_apps;
    std::unique_ptr<PromoModel> m_appsUnavailable;
    QString m_conversationTicketID;
    bool m_ready = false;
    // List loads that ended since the views were shown, per screen model.
    QHash<const SupportModel *, int> m_endedLoads;
    platform::TaskScope m_tasks{this};
};

} // namespace tessel
