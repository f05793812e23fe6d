import Cinderly.MainWindow.Gallery

// The main window's; its fixtures live with the main window views.
DashboardGallery {}
