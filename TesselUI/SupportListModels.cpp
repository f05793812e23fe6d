/*
 * Exposes the support model's tickets, messages and draft files, and the promoted apps, to QML as
 * lists of rows identified by record id. On a change each list takes the current ids from its
 * source as keys and refreshes its rows, and rowValues() looks the record up again by id, so no
 * copies of records are held here. SupportListModel holds the shared wiring; its subclasses supply
 * the signal to follow, the keys and the values. Values must come in the order of the roles given
 * to the constructor.
 */
#include "TesselUI/SupportListModels.h"

#include "TesselUI/SupportValues.h"

#include "TesselAccount/SupportModel.h"
#include "TesselCore/ServiceDate.h"
#include "TesselPromo/PromoModel.h"

#include "Platform/Json/RawValues.h"

namespace tessel {

namespace {

// One attachment as a plain object. Attachments are nested inside a message's row and have no list
// model of their own.
QVariantMap fileObject(const SupportFile &file)
{
    return {{QStringLiteral("id"), file.id},
            {QStringLiteral("name"), file.name},
            {QStringLiteral("displayName"), file.displayName()},
            {QStringLiteral("bytes"), double(file.bytes)},
            {QStringLiteral("contentType"), file.contentType},
            {QStringLiteral("isReady"), file.isReady()},
            {QStringLiteral("isDeleted"), file.isDeleted()}};
}

// Milliseconds since the epoch, the unit JavaScript's Date takes: 1.5 seconds after it gives 1500.
// Text that does not parse gives undefined, while the row still carries the raw text as
// createdAtText.
QVariant messageTime(const QString &text)
{
    const auto parsed = ServiceDate::parse(text);
    if (!parsed)
        return {};
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(parsed->time_since_epoch()).count());
}

} // namespace

SupportListModel::SupportListModel(QList<QByteArray> roles, QObject *parent)
    : KeyedListModel(std::move(roles), parent)
{
}

SupportListModel::~SupportListModel() = default;

void SupportListModel::setSupport(SupportModel *support)
{
    if (m_support == support)
        return;
    m_support = support;
    QObject *context = m_following.follow(support, [this] {
        resetKeys({});
        Q_EMIT supportChanged();
    });
    if (support)
        follow(*support, context);
    // currentKeys() uses support() without a null check, so it may run only with a model, and only
    // after m_support has been set.
    resetKeys(support ? currentKeys() : QStringList());
    Q_EMIT supportChanged();
}

// Keys hold ids alone. A record that changed but kept its id leaves the keys equal, so the rows
// are refreshed as well.
void SupportListModel::changed()
{
    setKeys(currentKeys());
    refreshAll();
}

SupportTicketListModel::SupportTicketListModel(QObject *parent)
    : SupportListModel(valueRoles<SupportTicketValue>("ticket"), parent)
{
}

void SupportTicketListModel::follow(SupportModel &support, QObject *context)
{
    QObject::connect(&support, &SupportModel::ticketsChanged, context, [this] { changed(); });
}

QStringList SupportTicketListModel::currentKeys() const
{
    return recordIDs(support()->tickets());
}

QVariantList SupportTicketListModel::rowValues(const QString &key) const
{
    QVariantList values;
    // A key whose record has gone yields the values of a default ticket, so the row keeps its full
    // set of roles.
    const SupportTicket *ticket = support() ? recordWithID(support()->tickets(), key) : nullptr;
    appendValue(values, ticket ? SupportTicketValue(*ticket) : SupportTicketValue());
    return values;
}

SupportMessageListModel::SupportMessageListModel(QObject *parent)
    : SupportListModel({"id", "sequence", "author", "authorName", "body", "createdAt", "createdAtText", "attachments"},
                       parent)
{
}

void SupportMessageListModel::follow(SupportModel &support, QObject *context)
{
    QObject::connect(&support, &SupportModel::detailChanged, context, [this] { changed(); });
}

QStringList SupportMessageListModel::currentKeys() const
{
    const std::optional<SupportDetail> &detail = support()->detail();
    // The display order is set here alone. rowValues() searches the unsorted messages by id, so
    // their order there does not matter.
    return detail ? recordIDs(detail->messagesNewestFirst()) : QStringList();
}

QVariantList SupportMessageListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const std::optional<SupportDetail> *detail = support() ? &support()->detail() : nullptr;
    const SupportMessage *message = detail && *detail ? recordWithID((*detail)->messages, key) : nullptr;
    if (!message) {
        // One undefined value for each of the eight roles; this count must follow the role list in
        // the constructor.
        values.resize(8);
        return values;
    }
    QVariantList attachments;
    for (const SupportFile &file : message->attachments)
        attachments.append(fileObject(file));
    // The QVariant around the attachments keeps them one value. Streaming the bare list would
    // append its elements: two attachments would give nine values for eight roles, and none would
    // give seven.
    values << message->id << double(message->sequence) << message->author << message->authorName() << message->body
           << messageTime(message->createdAt) << message->createdAt << QVariant(attachments);
    return values;
}

SupportDraftFileListModel::SupportDraftFileListModel(QObject *parent)
    : SupportListModel({"id", "name", "bytes", "contentType", "isUploaded", "failure"}, parent)
{
}

void SupportDraftFileListModel::follow(SupportModel &support, QObject *context)
{
    QObject::connect(&support, &SupportModel::draftChanged, context, [this] { changed(); });
}

QStringList SupportDraftFileListModel::currentKeys() const
{
    return recordIDs(support()->draft().files);
}

QVariantList SupportDraftFileListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const SupportPendingFile *file = support() ? recordWithID(support()->draft().files, key) : nullptr;
    if (!file) {
        values.resize(6);
        return values;
    }
    // A file counts as uploaded once its ready value is present; failure stays undefined until
    // there is one.
    values << file->id << file->name << double(file->bytes) << file->contentType << file->ready.has_value()
           << (file->failure ? QVariant(*file->failure) : QVariant());
    return values;
}

PromotedAppListModel::PromotedAppListModel(QObject *parent)
    : KeyedListModel(valueRoles<PromotedAppValue>("app"), parent)
{
}

PromotedAppListModel::~PromotedAppListModel() = default;

void PromotedAppListModel::setPromo(PromoModel *promo)
{
    if (m_promo == promo)
        return;
    m_promo = promo;
    QObject *context = m_following.follow(promo, [this] {
        resetKeys({});
        Q_EMIT promoChanged();
    });
    if (promo) {
        QObject::connect(promo, &PromoModel::appsChanged, context, [this] {
            setKeys(currentKeys());
            refreshAll();
        });
    }
    resetKeys(promo ? currentKeys() : QStringList());
    Q_EMIT promoChanged();
}

void PromotedAppListModel::load()
{
    if (m_promo)
        m_promo->startLoad();
}

// Ignores the tap if there is no model, the destination is not a known raw value, or no app has
// that id.
void PromotedAppListModel::reportTap(const QString &appID, const QString &destination)
{
    const std::optional<OurAppDestination> tapped = platform::json::fromRawValue<OurAppDestination>(QStringView(destination));
    if (!m_promo || !tapped)
        return;
    if (const PromotedApp *app = recordWithID(m_promo->apps(), appID))
        m_promo->reportTap(*app, *tapped);
}

QStringList PromotedAppListModel::currentKeys() const
{
    // Rows come from the visible apps, while rowValues() and reportTap() search all apps, so a row
    // still resolves if its app has just stopped being visible.
    return recordIDs(m_promo->visibleApps());
}

QVariantList PromotedAppListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const PromotedApp *app = m_promo ? recordWithID(m_promo->apps(), key) : nullptr;
    appendValue(values, app ? PromotedAppValue(*app) : PromotedAppValue());
    return values;
}

} // namespace tessel

#include "moc_SupportListModels.cpp"
