#pragma once

#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qstring.h>

namespace viewtest {

// Where pictures of views go for people to look at (CINDERLY_VIEW_PICTURES), or empty: then tests
// that only draw pictures skip.
QString picturesFolder();
// Writes the view's window in light, dark, large text and dark large text as <name>-<look>.png.
void writePictures(ViewHarness &view, const QString &name);

} // namespace viewtest
