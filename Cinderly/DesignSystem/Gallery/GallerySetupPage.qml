import Cinderly.Setup.Gallery

// The add-a-smoker screens'; their fixtures live with the set-up views.
SetupGallery {}
