import Cinderly.Settings

// The settings window's content: the settings page, with the store's messages shown over it.
SettingsView {
    showsToasts: true
}
