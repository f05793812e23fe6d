import Cinderly.SmokeEditors.Gallery

// The smoke editors' page; its fixtures live with the editors.
SmokeEditorsGallery {}
