#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace tessel {

// The texts the support and diagnostics views choose by value: sizes, dates, the moved-tickets
// notice, the description counter, the time frame choices and an attachment row's parts.
class SupportViewText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SupportViewText(QObject *parent = nullptr);

    // "Zero KB", "532 bytes", "3.4 MB".
    Q_INVOKABLE static QString byteCount(double bytes);
    // A time (milliseconds since 1970) as a relative date in words: "3 hours ago", "yesterday";
    // empty for undefined.
    Q_INVOKABLE static QString relativeDate(const QVariant &milliseconds);
    static QString relativeDate(std::chrono::system_clock::time_point time, std::chrono::system_clock::time_point now);
    // A time in the user's date and time format; empty for undefined.
    Q_INVOKABLE static QString dateTime(const QVariant &milliseconds);
    // "Moved 3 tickets from this installation to your account."
    Q_INVOKABLE static QString movedTickets(int count);
    // "3,201 / 4,000" past 3200 UTF-16 units of a problem description, else empty.
    Q_INVOKABLE static QString descriptionCounter(int length);
    // The time frames in their order: each { value, title }.
    Q_INVOKABLE static QVariantList timeframes();
    // An attachment of a message ({ name, bytes, isReady, isDeleted }): { title, size, hasButton,
    // buttonTitle, buttonEnabled, buttonName }.
    Q_INVOKABLE static QVariantMap attachmentRow(const QVariantMap &file);
};

} // namespace tessel
