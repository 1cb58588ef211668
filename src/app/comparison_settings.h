#pragma once
// The compared places kept in the settings file between runs: each place by its label (a place of
// the table) or with what finds it again (an online place, as the chosen place is kept), its
// turbine size, quantity and data source, and, for figures from a downloaded climate, that climate
// itself with its download date (as the cache folder keeps one, in the same JSON), so that the
// comparison comes back at the next start without a download.

#include "estimate/comparison_list.h"
#include "model/locations.h"

#include <QString>

#include <vector>

namespace soffiora {

// Writes the places in their order, replacing what was kept (none: forgets them).
void remember_comparison(const std::vector<ComparedPlace>& places);
// The places kept, in their order, each checked: a table place still in `table` with its 1 kW
// figure, an online place with believable texts and coordinates, inputs the estimate can use, a
// climate that reads back as a place's climate. What cannot be used is left out and `problem`
// says so (for the debug log). At most MAX_COMPARED_PLACES.
std::vector<ComparedPlace> read_comparison(const LocationTable& table, QString* problem = nullptr);

} // namespace soffiora
