#pragma once

#include "TesselCore/AppPlatform.h"
#include "TesselCore/OurAppAction.h"
#include "TesselCore/PromotedApp.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace tessel {

class PromoModel;

// What the Our Apps cards offer and do: each app's buttons for this platform, the "This app" mark,
// the platform line, and carrying out a button: its tap reported, its address opened when the
// desktop may open it, or its QR code shown (showCode). A `promotedApp` value goes in.
class OurAppsActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tessel::PromoModel *promo READ promo WRITE setPromo NOTIFY promoChanged)
    // The running application's id: marks its own card and is the referrer of the links.
    Q_PROPERTY(QString thisBundleID READ thisBundleID WRITE setThisBundleID NOTIFY thisBundleIDChanged)

public:
    explicit OurAppsActions(QObject *parent = nullptr);

    PromoModel *promo() const { return m_promo.data(); }
    void setPromo(PromoModel *promo);
    const QString &thisBundleID() const { return m_thisBundleID; }
    void setThisBundleID(const QString &id);
    AppPlatform platform() const { return AppPlatform::mac; }

    // The app's buttons, in order: each { destination, title, hint, prominent }.
    Q_INVOKABLE QVariantList actions(const QVariant &app) const;
    Q_INVOKABLE bool isThisApp(const QVariant &app) const;
    // The platforms on one line, and the names a screen reader says.
    Q_INVOKABLE QString platformLine(const QStringList &platforms) const;
    Q_INVOKABLE QString platformNames(const QStringList &platforms) const;
    // The first character as a reader sees it, for an icon not loaded.
    Q_INVOKABLE QString initial(const QString &name) const;
    // Carries out the app's action at `index` of actions().
    Q_INVOKABLE void perform(const QVariant &app, int index);

Q_SIGNALS:
    void promoChanged();
    void thisBundleIDChanged();
    // A code to show: { app, destination, title, code, url }.
    void showCode(const QVariantMap &code);

private:
    QList<OurAppAction> actionsOf(const PromotedApp &app) const;
    void report(const PromotedApp &app, OurAppDestination destination) const;
    void show(const PromotedApp &app, OurAppDestination destination, const QUrl &code, const QUrl &url);

    QPointer<PromoModel> m_promo;
    QString m_thisBundleID;
};

} // namespace tessel
