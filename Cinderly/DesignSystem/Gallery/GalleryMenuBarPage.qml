import Cinderly.Scenes.Gallery

// The tray's popup; its fixtures live with the scenes.
MenuBarGallery {}
