/*
 * Stores the larger-text choice and turns it into the Theme's type scale. The object QML gets from
 * create() and the brief one apply() uses at start both read the choice through settings(), so
 * they agree when the engine has an application model. A change is stored first, then applied,
 * then announced.
 */
#include "Cinderly/Settings/SettingsPreferences.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/DesignSystem/Theme.h"

#include "Platform/UserDefaults.h"

#include <QtQml/qqmlengine.h>

namespace cinderly {

QString SettingsPreferences::largerTextKey()
{
    return QStringLiteral("Cinderly.largerText");
}

SettingsPreferences *SettingsPreferences::create(QQmlEngine *engine, QJSEngine *)
{
    const AppModel *model = AppModel::attached(*engine);
    // Without a model the null settings make the constructor create its own AppSettings.
    return new SettingsPreferences(model ? model->settings() : nullptr, Theme::of(engine));
}

void SettingsPreferences::apply(QQmlEngine &engine)
{
    if (const AppModel *model = AppModel::attached(engine)) {
        SettingsPreferences preferences(model->settings(), Theme::of(&engine));
        preferences.applyToTheme();
    }
}

SettingsPreferences::SettingsPreferences(AppSettings *settings, Theme *theme, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_ownSettings(settings ? nullptr : std::make_unique<AppSettings>(std::make_shared<platform::UserDefaults>()))
    , m_theme(theme)
{
}

SettingsPreferences::~SettingsPreferences() = default;

AppSettings &SettingsPreferences::settings() const
{
    return m_settings ? *m_settings : *m_ownSettings;
}

bool SettingsPreferences::largerText() const
{
    return settings().defaults().boolValue(largerTextKey()).value_or(false);
}

void SettingsPreferences::setLargerText(bool larger)
{
    // An unchanged value is neither stored again nor announced.
    if (larger == largerText())
        return;
    // Saved, and a refusal said, as every setting is.
    settings().store(largerTextKey(),
                     [larger](platform::UserDefaults &defaults) { return defaults.setBool(largerTextKey(), larger); });
    // Must follow the store call: applyToTheme() reads the stored value back and does not see the
    // argument.
    applyToTheme();
    Q_EMIT largerTextChanged();
}

void SettingsPreferences::applyToTheme()
{
    if (m_theme)
        m_theme->setTypeScale(TypeScale::fromDesktop(largerText() ? TypeSize::accessibility2 : TypeSize::large));
}

} // namespace cinderly

#include "moc_SettingsPreferences.cpp"
