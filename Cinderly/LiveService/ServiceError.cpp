/*
 * Builds the service errors that carry more than their kind, and turns an error into text for
 * three readers. The user gets a sentence chosen by kind and, for storage failures, by the write
 * problem; code that catches std::exception gets a fixed case name; and test output gets both.
 * Which stored fields count depends on the kind, so a factory and its branch in the description
 * must be changed together. Both switches list every kind without a default, which lets a compiler
 * that checks enum switches point out a kind added without its text.
 */
#include "Cinderly/LiveService/ServiceError.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly {

// The account id is not part of the user's sentence; callers read it through accountID(), and it
// may be absent.
ServiceError ServiceError::vendorAlreadyLinked(std::optional<QString> accountID)
{
    ServiceError error(Kind::vendorAlreadyLinked);
    error.m_accountID = std::move(accountID);
    return error;
}

// The text becomes the user's sentence word for word, so it must already be fit to show.
ServiceError ServiceError::message(QString text)
{
    ServiceError error(Kind::message);
    error.m_text = std::move(text);
    return error;
}

ServiceError ServiceError::fileNotWritten(platform::FileWriteProblem problem)
{
    ServiceError error(Kind::fileNotWritten);
    error.m_writeProblem = problem;
    return error;
}

// Both parts are stored whatever the problem is. With noSpace the description ignores the fallback
// text, but equality still compares it, so two full-disk errors with different fallbacks are not
// equal.
ServiceError ServiceError::notStoredOnDevice(std::optional<platform::FileWriteProblem> problem, QString otherwise)
{
    ServiceError error(Kind::notStoredOnDevice);
    error.m_writeProblem = problem;
    error.m_text = std::move(otherwise);
    return error;
}

QString ServiceError::errorDescription() const
{
    switch (m_kind) {
    case Kind::vendorAlreadyLinked:
        return u"This Pit Boss account is already linked."_s;
    case Kind::message:
        return m_text;
    case Kind::offline:
        return u"You're offline. Nothing was sent."_s;
    case Kind::unreachable:
        return u"Cinderly couldn't reach the server. Nothing changed. Try again."_s;
    case Kind::serverError:
        // Unlike the sentences around it, this one can't promise that nothing changed, because the
        // request may have been carried out before the fault.
        return u"Cinderly's server had a problem. Your change may have gone through; check before trying again."_s;
    case Kind::cancelled:
        return {};
    case Kind::concurrentCookLimit:
        // The 3 here and the 10 below are plain text, not values read from the service; a change
        // of either limit needs a change of the sentence.
        return u"3 smokers are already recording. That's the most at once. Stop one to start another."_s;
    case Kind::smokerLimit:
        return u"You have 10 smokers, the most an account can keep. Remove one to add another."_s;
    case Kind::cookAlreadyRunning:
        return u"This smoker is already recording for another smoke."_s;
    case Kind::vendorRejected:
        return u"Pit Boss didn't accept that email and password. Check them and try again."_s;
    case Kind::vendorUnavailable:
        return u"Pit Boss isn't responding. Nothing was saved. Try again in a few minutes."_s;
    case Kind::rateLimited:
        return u"Too many changes at once. Nothing changed. Try again in a minute."_s;
    case Kind::adapterPaused:
        return u"Pit Boss grills are temporarily unavailable in Cinderly. Nothing was saved."_s;
    case Kind::notFound:
        return u"This smoke was deleted or isn't available."_s;
    case Kind::notConnected:
        return u"Cinderly's service isn't connected in this build yet. Sign in works; smokes arrive with the next update."_s;
    case Kind::fileNotWritten:
        // The factory for this kind always sets a problem, so the fallback only keeps the read
        // valid.
        switch (m_writeProblem.value_or(platform::FileWriteProblem::other)) {
        case platform::FileWriteProblem::noSpace:
            return u"The disk is full. Nothing was saved. Free up some space and try again."_s;
        case platform::FileWriteProblem::notPermitted:
            return u"Cinderly can't write to its temporary folder. Nothing was saved."_s;
        // No file written here has a store's limit.
        case platform::FileWriteProblem::tooLarge:
        case platform::FileWriteProblem::other:
            break;
        }
        // Reached by the break of the two cases without a sentence of their own.
        return u"Cinderly couldn't write the file. Nothing was saved. Try again."_s;
    case Kind::notStoredOnDevice:
        // An absent problem counts as "other" and so ends at the caller's own text. For example,
        // no problem with the text "Try later." shows "Try later.", while noSpace with the same
        // text shows the full-disk sentence.
        switch (m_writeProblem.value_or(platform::FileWriteProblem::other)) {
        case platform::FileWriteProblem::noSpace:
            return u"The disk is full. Nothing was saved. Free up some space and try again."_s;
        case platform::FileWriteProblem::notPermitted:
            // Not the export's temporary folder: the one that keeps notes until they are sent.
            return u"Cinderly can't write to its folder on this device. Nothing was saved."_s;
        // A queue past its limit is said as full by the outbox itself.
        case platform::FileWriteProblem::tooLarge:
        case platform::FileWriteProblem::other:
            break;
        }
        return m_text;
    }
    // Only a value outside the enum gets here, since every case above returns.
    return {};
}

// Returns string literals, so it allocates nothing, can't throw, and the pointer stays valid after
// the error is gone.
const char *ServiceError::what() const noexcept
{
    switch (m_kind) {
    case Kind::vendorAlreadyLinked: return "ServiceError.vendorAlreadyLinked";
    case Kind::message: return "ServiceError.message";
    case Kind::offline: return "ServiceError.offline";
    case Kind::unreachable: return "ServiceError.unreachable";
    case Kind::serverError: return "ServiceError.serverError";
    case Kind::cancelled: return "ServiceError.cancelled";
    case Kind::concurrentCookLimit: return "ServiceError.concurrentCookLimit";
    case Kind::smokerLimit: return "ServiceError.smokerLimit";
    case Kind::cookAlreadyRunning: return "ServiceError.cookAlreadyRunning";
    case Kind::vendorRejected: return "ServiceError.vendorRejected";
    case Kind::vendorUnavailable: return "ServiceError.vendorUnavailable";
    case Kind::rateLimited: return "ServiceError.rateLimited";
    case Kind::adapterPaused: return "ServiceError.adapterPaused";
    case Kind::notFound: return "ServiceError.notFound";
    case Kind::notConnected: return "ServiceError.notConnected";
    case Kind::fileNotWritten: return "ServiceError.fileNotWritten";
    case Kind::notStoredOnDevice: return "ServiceError.notStoredOnDevice";
    }
    return "ServiceError";
}

// GoogleTest finds this by its name and the argument's namespace and uses it when an assertion
// fails. It prints the case name, the sentence in quotes and then the account id, if there is one.
// Unlike what(), the output includes the sentence, which may hold words from the service.
void PrintTo(const ServiceError &error, std::ostream *out)
{
    *out << error.what() << " \"" << error.errorDescription().toStdString() << '"';
    // Tests that an id is present, not that it has text.
    if (error.accountID())
        *out << " account " << error.accountID()->toStdString();
}

} // namespace cinderly
