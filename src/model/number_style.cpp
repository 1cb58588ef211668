#include "model/number_style.h"

#include <atomic>

namespace soffiora {

namespace {
// Both characters in one word, so a reader on another thread never sees half a change.
std::atomic<unsigned> style_bits{(unsigned char)ITALIAN_NUMBERS.thousands_separator |
                                 (unsigned((unsigned char)ITALIAN_NUMBERS.decimal_point) << 8)};
} // namespace

NumberStyle current_number_style() {
    const unsigned bits = style_bits.load(std::memory_order_acquire);
    return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF)};
}

void set_number_style(NumberStyle style) {
    style_bits.store(unsigned((unsigned char)style.thousands_separator) |
                         (unsigned((unsigned char)style.decimal_point) << 8),
                     std::memory_order_release);
}

} // namespace soffiora
