import Cinderly.Settings.Gallery

// The settings views' page; its fixtures live with the settings views.
SettingsGallery {}
