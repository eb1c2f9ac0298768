#pragma once

#include <QFont>
#include <QPixmap>
#include <QStringList>

namespace duzadiz {

// The first of `families` that is installed, at `pixelSize`; where none is, the Liberation
// Sans carried in the program, whose widths are close to Tahoma's. The windows are laid out
// in pixels for Tahoma, so their captions must not depend on what else a machine has.
// Naming only an available face also spares the font matcher a fallback search per control.
QFont PixelFont(const QStringList& families, int pixelSize);

// `font` in bold; brings in the carried bold face first when `font` is the carried family,
// so that bold text is not a smeared regular one.
QFont BoldFont(QFont font);

// One of the program's own PNG pictures. Named as PNG, so that no image format plugin is
// loaded just to ask whether it knows the file. On a high-density screen its "@2x" twin,
// where there is one, at a device pixel ratio of 2.
QPixmap LoadPicture(const QString& path);

} // namespace duzadiz
