#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtQml/qqmlregistration.h>

namespace tessel {

// The fixed texts of the account pane, and the two rules its views apply to text; the views only
// show what these give.
class AccountPaneText final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString optionalSignIn READ optionalSignIn CONSTANT)
    Q_PROPERTY(QString signInAgain READ signInAgain CONSTANT)
    Q_PROPERTY(QString appleSignInUnavailable READ appleSignInUnavailable CONSTANT)
    Q_PROPERTY(QString supportUploadsUnavailable READ supportUploadsUnavailable CONSTANT)
    Q_PROPERTY(QString deletionMessage READ deletionMessage CONSTANT)
    Q_PROPERTY(QString continueInBrowser READ continueInBrowser CONSTANT)

public:
    explicit AccountPaneText(QObject *parent = nullptr);

    static QString optionalSignIn();
    static QString signInAgain();
    static QString appleSignInUnavailable();
    static QString supportUploadsUnavailable();
    static QString deletionMessage();
    // Under the sign-in while the browser shows its page.
    static QString continueInBrowser();
    // "Offline. Your saved account remains on this device." with an account, else "Offline. " and
    // the host's hint.
    Q_INVOKABLE static QString offline(bool hasAccount, const QString &hint);

    // A problem description cut to whole characters within what the service accepts.
    Q_INVOKABLE static QString clampedDescription(const QString &description);
    // Nothing but white space and line breaks.
    Q_INVOKABLE static bool isBlank(const QString &text);
};

} // namespace tessel
