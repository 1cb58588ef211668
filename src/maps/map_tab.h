#pragma once
// The tabs of the map notebook, in their order.

namespace soffiora {

enum class MapTab { regions = 0, provinces = 1, wind = 2 };

inline constexpr MapTab MAP_TABS[] = {MapTab::regions, MapTab::provinces, MapTab::wind};

} // namespace soffiora
