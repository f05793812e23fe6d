#pragma once

// The credits of the About window: three paragraphs of plain text, none of them a link.

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class AboutCredits : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList paragraphs READ deploymentParagraphs CONSTANT)
    Q_PROPERTY(QString version READ versionText CONSTANT)

public:
    using QObject::QObject;

    // The maker's domain and the product's, then "Privacy Policy"; the grill data's attribution;
    // that the grill's maker has no part in Cinderly. The domains are the deployment's: the
    // bundle identifier's and the release page's.
    static QStringList paragraphs(const QString &bundleIdentifier, const QUrl &releasePage);
    QStringList deploymentParagraphs() const;
    // "Version 1.2 (45)".
    QString versionText() const;
};

} // namespace cinderly
