#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace duzadiz {

// The top-left corner of a frame of `frameSize` centred in `area`, moved right or down where
// needed so that the title bar is never outside the area, whatever the frame's size.
QPoint CentredFramePosition(QSize frameSize, const QRect& area);

// Centres the window's frame (title bar included) in its screen's work area when it is first
// shown; later showings keep the window where it was. The frame's size is known only once
// the window manager has framed the window, so the place is corrected then if needed.
void CentreOnFirstShow(QWidget* window);

} // namespace duzadiz
