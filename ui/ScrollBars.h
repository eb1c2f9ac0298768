#pragma once

class QAbstractScrollArea;

namespace duzadiz {

// Takes the scroll bars that `area` has switched off for good out of the widget tree, where a
// screen reader would still list them as empty objects. The area keeps using them, so keys
// and the wheel still scroll it.
void ParkSwitchedOffScrollBars(QAbstractScrollArea* area);

} // namespace duzadiz
