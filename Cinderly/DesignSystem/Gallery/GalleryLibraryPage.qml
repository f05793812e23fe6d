import Cinderly.Library.Gallery

// The smoke library's; its fixtures live with the library's views.
LibraryGallery {}
