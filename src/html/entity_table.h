#pragma once

#include <cstddef>

namespace vs {

// One named character reference of HTML: its name as written after "&"
// (with its ";", or without it for the legacy names HTML also accepts so),
// and the one or two code points it stands for (second 0 when one).
struct EntityRow {
    const char* name;
    char32_t first;
    char32_t second;
};

// Sorted by name, byte by byte.
extern const EntityRow kEntityRows[];
extern const std::size_t kEntityRowCount;

} // namespace vs
