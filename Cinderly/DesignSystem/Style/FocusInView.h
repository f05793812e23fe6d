#pragma once

class QQuickItem;

namespace cinderly {

// A control that takes the keyboard focus is scrolled into sight in every scrolling view around
// it, innermost first, as desktop toolkits do: Tab never leaves the focus below the fold of a page,
// a sheet's form or a list. A click leaves the views where they are; what the pointer reached is in
// sight already. followFocusIntoView() does it for every window of the program from then on (once
// is enough; useCinderlyStyle() calls it).
void followFocusIntoView();
void bringIntoView(QQuickItem &item);

} // namespace cinderly
