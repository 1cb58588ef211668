// How a grid with column weights shares its width.
#include "panels/grid_weights.h"

#include <algorithm>

namespace soffiora {
// Sums requests and weights first, then gives each weighted column its truncated share of the
// surplus or shortfall, settling the remainder last.
std::vector<int> weighted_column_widths(const std::vector<int>& requested,
                                        const std::vector<int>& weights, int available) {
    std::vector<int> widths(requested);
    long long total_req = 0;
    long long total_weight = 0;
    for (size_t i = 0; i < requested.size(); ++i) {
        total_req += requested[i];
        // A missing or negative weight counts as 0.
        total_weight += i < weights.size() ? std::max(0, weights[i]) : 0;
    }
    // Covers empty input too; past here the division is defined and last will index a real column.
    if (total_weight == 0)
        return widths;
    const long long extra = available - total_req;
    long long given = 0;
    size_t last = 0;
    for (size_t i = 0; i < requested.size(); ++i) {
        const int w = i < weights.size() ? std::max(0, weights[i]) : 0;
        if (w == 0)
            continue;
        // Multiplied before dividing: requests 100 and 200, weights 1 and 2, available 400 give
        // shares 33 and 66; the leftover 1 makes 133 and 267.
        const long long share = extra * w / total_weight;
        widths[i] = static_cast<int>(std::max<long long>(1, requested[i] + share));
        given += share;
        last = i;
    }
    // The rounding remainder goes to the last weighted column.
    widths[last] = static_cast<int>(std::max<long long>(1, widths[last] + (extra - given)));
    return widths;
}
} // namespace soffiora
