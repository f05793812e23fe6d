/*
 * Keeps the table of gallery pages and switches the theme they are drawn with. Callers take titles
 * from pages() and hand one to pageFile() for its QML file. The three switches each set one side
 * of the theme and leave the others as they were, so a caller moving between looks sets all three.
 */
#include "Cinderly/DesignSystem/Gallery/GalleryShell.h"

#include "Cinderly/DesignSystem/Theme.h"

namespace cinderly {

namespace {

struct GalleryPage
{
    // Both the name shown and the key pageFile() looks up, so titles must be unique: the first
    // match wins.
    const char *title;
    const char *file;
};

// A new page is a ColumnLayout in its own file, named here.
constexpr GalleryPage galleryPages[] = {
    {"Controls", "GalleryControls.qml"}, {"Status", "GalleryStatus.qml"},     {"Ember", "GalleryEmber.qml"},
    {"Cards", "GalleryCards.qml"},       {"Workspace", "GalleryWorkspace.qml"}, {"Settings", "GallerySettings.qml"},
    {"Charts", "GalleryChartsPage.qml"}, {"Widget", "GalleryWidgets.qml"}, {"Live device", "GalleryLiveDevicePage.qml"},
    {"Settings panes", "GallerySettingsPanesPage.qml"},
    {"Library", "GalleryLibraryPage.qml"},
    {"Smoke editors", "GallerySmokeEditorsPage.qml"},
    {"Notes", "GalleryNotesPage.qml"},
    {"Photo dialog", "GalleryPhotoDialogPage.qml"},
    {"Support", "GallerySupportPage.qml"},
    {"Smoke page", "GallerySmokeDetailPage.qml"},
    {"Menu bar", "GalleryMenuBarPage.qml"},
    {"Set-up", "GallerySetupPage.qml"},
    {"Root view", "GalleryRootViewPage.qml"},
    {"Main window", "GalleryMainWindowPage.qml"},
    {"Dashboard", "GalleryDashboardPage.qml"},
    {"Update sheet", "GalleryUpdateSheetPage.qml"},
    {"Support window", "GallerySupportWindowPage.qml"},
    {"Account", "GalleryAccountPage.qml"},
    {"Window frame", "GalleryWindowFramePage.qml"},
};

} // namespace

GalleryShell::GalleryShell(Theme &theme, QObject *parent)
    : QObject(parent)
    , m_theme(theme)
{
}

QStringList GalleryShell::pages()
{
    QStringList titles;
    for (const GalleryPage &page : galleryPages)
        titles += QLatin1String(page.title);
    return titles;
}

QString GalleryShell::pageFile(const QString &page)
{
    for (const GalleryPage &known : galleryPages) {
        if (page == QLatin1String(known.title))
            return QLatin1String(known.file);
    }
    // Empty means no such page; writeGalleryScreenshots tests for this before it draws anything.
    // The match is exact, so "live device" finds nothing.
    return {};
}

void GalleryShell::dark(bool on)
{
    m_theme.setAppearance(on ? Appearance::darkAqua() : Appearance::aqua());
}

void GalleryShell::largeText(bool on)
{
    // Off is a size of its own, TypeSize::large, so turning it off undoes an earlier
    // accessibility2.
    m_theme.setTypeScale(TypeScale::fromDesktop(on ? TypeSize::accessibility2 : TypeSize::large));
}

void GalleryShell::increasedContrast(bool on)
{
    m_theme.setIncreasedContrast(on);
}

} // namespace cinderly

#include "moc_GalleryShell.cpp"
