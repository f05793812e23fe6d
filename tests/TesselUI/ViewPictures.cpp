/*
 * Draws one window in four looks by switching the theme that belongs to the view's engine and
 * grabbing the window after each switch.
 */
#include "ViewPictures.h"

#include "Cinderly/DesignSystem/Theme.h"

#include <QtCore/qdir.h>
#include <QtQml/qqmlengine.h>

using namespace Qt::StringLiterals;

namespace viewtest {

QString picturesFolder()
{
    return qEnvironmentVariable("CINDERLY_VIEW_PICTURES");
}

void writePictures(ViewHarness &view, const QString &name)
{
    using namespace cinderly;
    Theme &theme = *Theme::of(&view.engine());
    struct Look
    {
        const char *suffix;
        bool dark;
        bool large;
    };
    const Look looks[] = {{"light", false, false}, {"dark", true, false}, {"light-large", false, true}, {"dark-large", true, true}};
    // Saving an image does not create folders, so the path must exist before the loop.
    QDir().mkpath(picturesFolder());
    for (const Look &look : looks) {
        theme.setAppearance(look.dark ? Appearance::darkAqua() : Appearance::aqua());
        theme.setTypeScale(TypeScale::fromDesktop(look.large ? TypeSize::accessibility2 : TypeSize::large));
        view.grab().save(QDir(picturesFolder()).filePath(name + u"-"_s + QLatin1String(look.suffix) + u".png"_s));
    }
    // The theme outlasts this call. It ends light at the large size whatever was set before, so a
    // caller using another look must set it again.
    theme.setAppearance(Appearance::aqua());
    theme.setTypeScale(TypeScale::fromDesktop(TypeSize::large));
}

} // namespace viewtest
