#pragma once

#include "TesselUI/Following.h"
#include "TesselUI/KeyedListModel.h"

#include <QtCore/qpointer.h>

#include <memory>

namespace tessel {

class PromoModel;
class SupportModel;

// A list of what the support model holds, set from QML as `support: AppModel.support`; it follows
// the model's changes by row, and another model (or none) is one reset.
class SupportListModel : public KeyedListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(tessel::SupportModel *support READ support WRITE setSupport NOTIFY supportChanged)

public:
    ~SupportListModel() override;

    SupportModel *support() const { return m_support.data(); }
    void setSupport(SupportModel *support);

Q_SIGNALS:
    void supportChanged();

protected:
    SupportListModel(QList<QByteArray> roles, QObject *parent);
    // Connects the model's signals after which the list is read again.
    virtual void follow(SupportModel &support, QObject *context) = 0;
    virtual QStringList currentKeys() const = 0;
    // Reads the list again: rows by row.
    void changed();

private:
    QPointer<SupportModel> m_support;
    Following m_following;
};

// The owner's tickets in the list shown (open or closed, by `showsClosed` of the model), in the
// service's order.
//
// Roles: the properties of the `ticket` value type (id, reference, subject, status, statusTitle,
// isClosed, unread, createdAt, updatedAt, lastSequence), then `ticket`, the whole value.
class SupportTicketListModel : public SupportListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SupportTicketListModel(QObject *parent = nullptr);

protected:
    void follow(SupportModel &support, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;
};

// The messages of the conversation shown, newest at the top (by sequence, highest first).
//
// Roles: id, sequence, author ("customer", "support", ...), authorName ("You", "Halvo Support",
// "Status Update"), body, createdAt (milliseconds since 1970, or undefined), createdAtText (as the
// service wrote it) and attachments: the message's files, each { id, name, displayName, bytes,
// contentType, isReady, isDeleted }.
class SupportMessageListModel : public SupportListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SupportMessageListModel(QObject *parent = nullptr);

protected:
    void follow(SupportModel &support, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;
};

// The files attached to the composer's draft, in the order they were added.
//
// Roles: id, name, bytes, contentType, isUploaded (the service holds it whole), failure (why its
// upload failed, or undefined).
class SupportDraftFileListModel : public SupportListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SupportDraftFileListModel(QObject *parent = nullptr);

protected:
    void follow(SupportModel &support, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;
};

// The maker's other apps as the Our Apps model lists them for this app (its own entry left out
// where the model hides it): `PromotedAppListModel { promo: AppModel.promo }`.
//
// Roles: the properties of the `promotedApp` value type (id, project, name, shortDescription,
// platforms, iconURL, headerURL, appStoreURL, testflightURL, websiteURL, primaryURL, bundleID),
// then `app`, the whole value.
class PromotedAppListModel : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tessel::PromoModel *promo READ promo WRITE setPromo NOTIFY promoChanged)

public:
    explicit PromotedAppListModel(QObject *parent = nullptr);
    ~PromotedAppListModel() override;

    PromoModel *promo() const { return m_promo.data(); }
    void setPromo(PromoModel *promo);

    // Loads the list, or joins the load that runs; never fails.
    Q_INVOKABLE void load();
    // Reports a tap on one of an app's destinations ("appstore", "testflight", "website").
    Q_INVOKABLE void reportTap(const QString &appID, const QString &destination);

Q_SIGNALS:
    void promoChanged();

protected:
    QVariantList rowValues(const QString &key) const override;

private:
    QStringList currentKeys() const;

    QPointer<PromoModel> m_promo;
    Following m_following;
};

} // namespace tessel
