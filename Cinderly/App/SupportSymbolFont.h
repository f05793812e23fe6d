#pragma once

namespace cinderly {

// Lends the Tessel support views, which sit below the design system, its icon font and catalogue,
// so that they draw their symbols as the application's own views do. Once, before the first view.
void lendSymbolsToSupportViews();

} // namespace cinderly
