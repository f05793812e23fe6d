/*
 * Turns values and caught exceptions into short texts and yes-or-no answers for log lines and the
 * user. The functions keep no state; those taking an exception rethrow it locally and let the
 * catch clauses find its type, so the pointer they get must not be null.
 */
#include "TesselAccount/AccountText.h"

#include "TesselAccount/AppleAuthorization.h"

#include "TesselDevice/KeychainFailure.h"

#include "TesselCore/TesselError.h"

#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qtextboundaryfinder.h>

using namespace Qt::StringLiterals;

namespace tessel::accounttext {

QString flag(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

// Counts grapheme boundaries, then cuts at the finder's code-unit position. With count 8, a
// 36-letter text stops at position 8, while a 5-letter text runs out at 5 and comes back whole.
QString leadingCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    while (characters < count && finder.toNextBoundary() >= 0)
        ++characters;
    return characters < count || finder.position() < 0 ? text : text.left(finder.position());
}

QString userText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TesselError &tesselError) {
        return tesselError.localizedDescription();
    } catch (const AppleAuthorizationError &authorizationError) {
        return authorizationError.localizedDescription();
    } catch (const KeychainFailure &keychainFailure) {
        return keychainFailure.localizedDescription();
    } catch (const DiagnosticsInputError &inputError) {
        return inputError.localizedDescription();
    } catch (...) {
    }
    return u"The operation couldn\u2019t be completed."_s;
}

bool isHTTPStatus(const std::exception_ptr &error, int status)
{
    try {
        std::rethrow_exception(error);
    } catch (const TesselError &tesselError) {
        // The kind is tested first, so a status number counts only for errors of the status kind.
        return tesselError.kind() == TesselError::Kind::status && tesselError.httpStatus() == status;
    } catch (...) {
    }
    return false;
}

bool isCancellation(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::CancellationError &) {
        return true;
    } catch (...) {
    }
    return false;
}

} // namespace tessel::accounttext
