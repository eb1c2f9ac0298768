#include "ui/ScrollBars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <utility>

namespace duzadiz {

void ParkSwitchedOffScrollBars(QAbstractScrollArea* area) {
    // A window is no child in the accessibility tree, and one never shown is in no tree at
    // all; as the area's child it still goes with the area.
    QWidget* parking = nullptr;
    for (const auto& [policy, bar] :
         {std::pair{area->horizontalScrollBarPolicy(), area->horizontalScrollBar()},
          std::pair{area->verticalScrollBarPolicy(), area->verticalScrollBar()}}) {
        // The area lays out the bar's frame, not the bar alone.
        QWidget* frame = bar->parentWidget();
        if (policy != Qt::ScrollBarAlwaysOff || !frame || frame == area)
            continue;
        if (!parking) {
            parking = new QWidget(area, Qt::Window);
            parking->setObjectName(QStringLiteral("ParkedScrollBars"));
        }
        frame->setParent(parking);
    }
}

} // namespace duzadiz
