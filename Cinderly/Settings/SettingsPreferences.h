#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace cinderly {

class AppSettings;
class Theme;

// The larger-text preference, which stands in for the desktop's text size: kept in the user
// defaults of the engine's application model and applied to the engine's Theme.
class SettingsPreferences final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool largerText READ largerText WRITE setLargerText NOTIFY largerTextChanged)

public:
    static QString largerTextKey();

    static SettingsPreferences *create(QQmlEngine *engine, QJSEngine *);
    // Applies the stored preference to the engine's Theme; the program calls it once at start.
    static void apply(QQmlEngine &engine);

    // The application's settings keep the preference; without them (the gallery) it lasts as long
    // as this object.
    SettingsPreferences(AppSettings *settings, Theme *theme, QObject *parent = nullptr);
    ~SettingsPreferences() override;

    bool largerText() const;
    void setLargerText(bool larger);

Q_SIGNALS:
    void largerTextChanged();

private:
    void applyToTheme();
    AppSettings &settings() const;

    QPointer<AppSettings> m_settings;
    std::unique_ptr<AppSettings> m_ownSettings;
    QPointer<Theme> m_theme;
};

} // namespace cinderly
