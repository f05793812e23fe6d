/*
 * Puts a preparation failure into words twice: message() gives the sentence for the user, and
 * what() a short fixed phrase through std::exception. For an unreadable picture, message() passes
 * the stored decode outcome on to unreadableMessage, so the advice fits the cause.
 */
#include "CinderlyMedia/PhotoPreparerError.h"

namespace cinderly::media {

namespace {

using platform::DecodeOutcome;

QString unreadableMessage(std::optional<DecodeOutcome> outcome)
{
    // An absent outcome counts as notAPicture, so an error thrown with the case alone ends at the
    // general sentence below the switch.
    switch (outcome.value_or(DecodeOutcome::notAPicture)) {
    case DecodeOutcome::noDecoder:
        return QStringLiteral("Cinderly's picture reader is missing. Reinstall Cinderly.");
    case DecodeOutcome::pastPlan:
    case DecodeOutcome::pastProcessorTime:
    case DecodeOutcome::pastMemoryLimit:
        return QStringLiteral("That photo is too large for this computer to read. Choose another.");
    case DecodeOutcome::pastDeadline:
    case DecodeOutcome::decoderEnded:
    case DecodeOutcome::wrongAnswer:
        return QStringLiteral("Cinderly couldn't read that photo this time. Try again.");
    case DecodeOutcome::decoded:
    case DecodeOutcome::notAPicture:
    case DecodeOutcome::failed:
    case DecodeOutcome::cancelled:
        break;
    }
    return QStringLiteral("Cinderly can't read that photo. Choose another.");
}

} // namespace

QString PhotoPreparerError::message() const
{
    switch (m_case) {
    case Case::unreadable:
        return unreadableMessage(m_outcome);
    case Case::tooSmall:
        // The 320 repeats PhotoPreparer::minimumLongEdge by hand, so the two have to change
        // together.
        return QStringLiteral("That photo is too small. Choose one at least 320 pixels across.");
    case Case::damaged:
        return QStringLiteral("That photo is damaged. Choose another.");
    case Case::encodingFailed:
    case Case::tooLarge:
        break;
    }
    return QStringLiteral("That photo couldn't be prepared. Choose another.");
}

const char *PhotoPreparerError::what() const noexcept
{
    // Each branch returns a string literal: nothing is allocated, which suits noexcept, and the
    // pointer outlives the exception.
    switch (m_case) {
    case Case::unreadable:
        return "photo unreadable";
    case Case::tooSmall:
        return "photo too small";
    case Case::encodingFailed:
        return "photo encoding failed";
    case Case::tooLarge:
        return "photo too large for its byte budget";
    case Case::damaged:
        return "photo damaged";
    }
    return "photo preparation failed";
}

} // namespace cinderly::media
