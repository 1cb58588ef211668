#pragma once
// The shipped location table, read once for the whole test program.

#include "model/locations.h"

namespace soffiora::testing {

inline const LocationTable& shipped_table() {
    static const LocationTable table = [] {
        set_program_folder(SOFFIORA_DATA_DIR);
        LocationTable t = load_locations();
        set_program_folder(".");
        return t;
    }();
    return table;
}

} // namespace soffiora::testing
