#pragma once
// How numbers are written in the language the program speaks: Italian "5.054" and "1.234,5",
// English "5,054" and "1,234.5". The current style is the one every figure shown takes by
// default; it changes with the language.

namespace soffiora {

struct NumberStyle {
    char thousands_separator;
    char decimal_point;
    friend bool operator==(const NumberStyle&, const NumberStyle&) = default;
};

inline constexpr NumberStyle ITALIAN_NUMBERS{'.', ','};
inline constexpr NumberStyle ENGLISH_NUMBERS{',', '.'};

// The style of the language in use: Italian until the language changes it.
NumberStyle current_number_style();
void set_number_style(NumberStyle style);

} // namespace soffiora
