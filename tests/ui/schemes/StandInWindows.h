#pragma once

#include <QDialog>
#include <QWidget>
#include <memory>

namespace duzadiz::testing {

// A window with the main window's kinds, numbers, names and geometry of controls, but none of
// its behaviour: what a colour scheme has to dress.
std::unique_ptr<QWidget> BuildMainStandIn();

// The About box's controls at their geometry.
std::unique_ptr<QDialog> BuildAboutStandIn();

} // namespace duzadiz::testing
