#pragma once

#include <QFont>
#include <QPixmap>
#include <QStringList>

namespace duzadiz {

// The first of `families` that is installed, at `pixelSize`. The windows are laid out in
// pixels for Tahoma; a face of about its width stands in where it is missing. Naming only
// an installed face also spares the font matcher a fallback search per control.
QFont PixelFont(const QStringList& families, int pixelSize);

// One of the program's own PNG pictures. Named as PNG, so that no image format plugin is
// loaded just to ask whether it knows the file. On a high-density screen its "@2x" twin,
// where there is one, at a device pixel ratio of 2.
QPixmap LoadPicture(const QString& path);

} // namespace duzadiz
