#pragma once

// The platform's text styles, whose sizes follow the user's text size.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

namespace TextStyleType {
Q_NAMESPACE
QML_NAMED_ELEMENT(TextStyle)

// Capitalised for QML, which reads no other enumerators.
enum class TextStyle { LargeTitle, Title, Title2, Title3, Headline, Body, Callout, Subheadline, Footnote, Caption, Caption2 };
Q_ENUM_NS(TextStyle)

} // namespace TextStyleType

using TextStyle = TextStyleType::TextStyle;

} // namespace cinderly
