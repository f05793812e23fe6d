#include "CinderlyMedia/PhotoPreparerError.h"

namespace cinderly::media {

QString PhotoPreparerError::message() const
{
    switch (m_case) {
    case Case::unreadable:
        return QStringLiteral("Cinderly can't read that photo. Choose another.");
    case Case::tooSmall:
        return QStringLiteral("That photo is too small. Choose one at least 320 pixels across.");
    case Case::encodingFailed:
    case Case::tooLarge:
        break;
    }
    return QStringLiteral("That photo couldn't be prepared. Choose another.");
}

const char *PhotoPreparerError::what() const noexcept
{
    switch (m_case) {
    case Case::unreadable:
        return "photo unreadable";
    case Case::tooSmall:
        return "photo too small";
    case Case::encodingFailed:
        return "photo encoding failed";
    case Case::tooLarge:
        return "photo too large for its byte budget";
    }
    return "photo preparation failed";
}

} // namespace cinderly::media
