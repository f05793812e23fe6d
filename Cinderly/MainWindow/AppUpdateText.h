#pragma once

#include "Cinderly/App/AppUpdates.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// What the update check's face says for the check's state: the button's title and, after it, the
// outcome's lines. A newer release links to the page it can be fetched from; the application
// downloads and runs nothing, and says so under a release page's link.
class AppUpdateText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppUpdates *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    // "Cinderly 2.1 is available." while a newer release exists; empty otherwise.
    Q_PROPERTY(QString availableTitle READ availableTitle NOTIFY changed)
    // The outcome in the secondary style, before any link; empty when none.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // The link to the destination; empty when there is none.
    Q_PROPERTY(QString linkTitle READ linkTitle NOTIFY changed)
    // The line after the link; empty when none.
    Q_PROPERTY(QString note READ note NOTIFY changed)
    // "Version 1.2 (45)".
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

public:
    explicit AppUpdateText(QObject *parent = nullptr);

    AppUpdates *model() const { return m_model; }
    void setModel(AppUpdates *model);

    struct Lines
    {
        bool checking = false;
        QString buttonTitle;
        QString availableTitle;
        QString message;
        QString linkTitle;
        QString note;
        bool operator==(const Lines &) const = default;
    };
    static Lines lines(const AppUpdates::State &state);
    // "Version " with the short version and, in parentheses, the build; "?" for either one missing.
    static QString appVersionText(const QString &shortVersion, const QString &build);
    static QString appVersionText();

    bool checking() const { return m_lines.checking; }
    QString buttonTitle() const { return m_lines.buttonTitle; }
    QString availableTitle() const { return m_lines.availableTitle; }
    QString message() const { return m_lines.message; }
    QString linkTitle() const { return m_lines.linkTitle; }
    QString note() const { return m_lines.note; }
    QString versionText() const { return appVersionText(); }

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    void read();

    QPointer<AppUpdates> m_model;
    QMetaObject::Connection m_connection;
    Lines m_lines = lines({});
};

} // namespace cinderly
