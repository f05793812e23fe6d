import Cinderly.Charts.Gallery

// The charts' page; its fixtures live with the charts.
GalleryCharts {}
