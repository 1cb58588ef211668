#pragma once
// The window's two themes. The settings file keeps them as "dark" and "light"; everything
// inside the program speaks of them by this type.

namespace soffiora {

enum class Theme { dark, light };

// The other theme: what the switch turns to.
constexpr Theme other_theme(Theme theme) {
    return theme == Theme::dark ? Theme::light : Theme::dark;
}

} // namespace soffiora
