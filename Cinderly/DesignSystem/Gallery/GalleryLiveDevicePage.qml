import Cinderly.LiveDevice.Gallery

// The live device page's; its fixtures live with the live device views.
LiveDeviceGallery {}
