import Cinderly.Notes.Gallery

// The note views'; their fixtures live with the note views.
NotesGallery {}
