import Cinderly.Notes.Gallery

// The note editor's photo dialog; its fixtures live with the note views.
PhotoDialogGallery {}
