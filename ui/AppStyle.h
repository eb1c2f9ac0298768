#pragma once

class QStyle;

namespace duzadiz {

// The application's base style: Fusion, with keys masked by "*" rather than the style's
// bullet. Colour schemes are style sheets and palettes on top of it.
QStyle* CreateAppStyle();

} // namespace duzadiz
