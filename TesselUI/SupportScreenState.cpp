/*
 * Derives what the support screen shows from the support model and starts its two reads, the
 * ticket list and the notification status. The model's signals are passed on as one changed(),
 * after which the getters compute their answers afresh. New models, owner or list changes and the
 * component's completion all end in follow(), which compares keys to decide what to read again.
 */
#include "TesselUI/SupportScreenState.h"

#include "TesselAccount/SupportModel.h"

using namespace Qt::StringLiterals;

namespace tessel {

SupportScreenState::SupportScreenState(QObject *parent) : QObject(parent) {}

SupportScreenState::~SupportScreenState()
{
    m_tasks.close();
}

void SupportScreenState::setSupport(SupportModel *support)
{
    if (support == m_support)
        return;
    // The diagnostics form is a sender of its own, so connections are kept one by one;
    // disconnecting the model alone would miss it.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    m_support = support;
    // Without the reset, a new model with the same owner and choice would match the old keys and
    // never be read.
    m_listKey.reset();
    m_notificationKey.reset();
    if (support) {
        const auto notify = [this] { Q_EMIT changed(); };
        m_connections << connect(support, &SupportModel::ticketsChanged, this, notify)
                      << connect(support, &SupportModel::isLoadingChanged, this, notify)
                      << connect(support, &SupportModel::listErrorChanged, this, notify)
                      << connect(support, &SupportModel::currentOwnerChanged, this, [this] {
                             Q_EMIT changed();
                             follow();
                         })
                      << connect(support, &SupportModel::showsClosedChanged, this, &SupportScreenState::follow);
        if (DiagnosticSupportModel *diagnostics = support->diagnostics())
            m_connections << connect(diagnostics, &DiagnosticSupportModel::savedBytesChanged, this, notify);
    }
    Q_EMIT supportChanged();
    Q_EMIT changed();
    follow();
}

void SupportScreenState::componentComplete()
{
    // Properties set from QML arrive before this call, when follow() still returns early.
    m_complete = true;
    follow();
}

void SupportScreenState::follow()
{
    if (!m_complete || !m_support)
        return;
    const QString owner = m_support->owner();
    // For owner "a", switching to closed tickets turns "a false" into "a true": the list is read
    // again, the notification status, keyed by owner alone, is not.
    const QString listKey = owner + u' ' + (m_support->showsClosed() ? u"true"_s : u"false"_s);
    if (m_listKey != listKey) {
        m_listKey = listKey;
        m_list.cancel();
        m_list = platform::launch(this, [support = m_support]() -> platform::Task<void> {
            if (support)
                co_await support->refresh();
        });
    }
    if (m_notificationKey != owner) {
        m_notificationKey = owner;
        m_notifications.cancel();
        m_notifications = platform::launch(this, [support = m_support]() -> platform::Task<void> {
            if (support)
                co_await support->refreshNotificationStatus();
        });
    }
}

QString SupportScreenState::listState() const
{
    // Rows win over loading, so a reload keeps them on screen.
    if (!m_support || !m_support->tickets().isEmpty())
        return {};
    if (m_support->isLoading())
        return u"loading"_s;
    if (!m_support->listError() && !m_support->needsSignIn())
        return u"empty"_s;
    return {};
}

bool SupportScreenState::showsSignInNotice() const
{
    return m_support && m_support->needsSignIn();
}

bool SupportScreenState::showsGuestFootnote() const
{
    return m_support && m_support->isGuest();
}

bool SupportScreenState::canDeleteSavedLogs() const
{
    const DiagnosticSupportModel *diagnostics = m_support ? m_support->diagnostics() : nullptr;
    // An unknown size differs from zero too, so only a known zero turns deletion off.
    return !diagnostics || diagnostics->savedBytes() != std::optional<qint64>(0);
}

} // namespace tessel

#include "moc_SupportScreenState.cpp"
