/*
 * Supplies the account pane's fixed sentences and its text rules to QML. The functions are static
 * and keep no state, so C++ code can call them without an instance.
 */
#include "TesselUI/AccountPaneText.h"

#include "TesselDiagnostics/DiagnosticDescription.h"

using namespace Qt::StringLiterals;

namespace tessel {

AccountPaneText::AccountPaneText(QObject *parent) : QObject(parent) {}

QString AccountPaneText::optionalSignIn()
{
    return u"Sign-in is optional."_s;
}

QString AccountPaneText::signInAgain()
{
    return u"Sign in again to use account services."_s;
}

QString AccountPaneText::appleSignInUnavailable()
{
    return u"Apple sign-in is not available for this build yet."_s;
}

QString AccountPaneText::supportUploadsUnavailable()
{
    return u"Support uploads are unavailable. You can still export logs."_s;
}

QString AccountPaneText::deletionMessage()
{
    return u"This removes your account and signs out your devices. Support submissions remain until their retention "
           u"period ends."_s;
}

QString AccountPaneText::continueInBrowser()
{
    return u"Continue in your browser to finish signing in."_s;
}

QString AccountPaneText::offline(bool hasAccount, const QString &hint)
{
    // The hint is ignored when there is an account, and otherwise appended as it is; an empty one
    // leaves "Offline. " with its trailing space.
    return hasAccount ? u"Offline. Your saved account remains on this device."_s : u"Offline. "_s + hint;
}

QString AccountPaneText::clampedDescription(const QString &description)
{
    // The limit itself belongs to DiagnosticDescription, so the pane holds no second copy of it.
    return DiagnosticDescription::clamp(description);
}

bool AccountPaneText::isBlank(const QString &text)
{
    // trimmed() strips tabs and line breaks as well as spaces, so " \n" is blank, and so is an
    // empty or null string.
    return text.trimmed().isEmpty();
}

} // namespace tessel

#include "moc_AccountPaneText.cpp"
