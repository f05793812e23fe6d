import Cinderly.SmokeDetail.Gallery

// The smoke page's; its fixtures live with the smoke page.
SmokeDetailGallery {}
