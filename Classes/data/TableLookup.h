#pragma once
// Row lookup shared by the static game tables: a copy of the row, or of row 0
// when the index is outside the table. Callers pass indices that come from save
// files (checkpoint, ending, text-speed index), so a bad one must never read
// past the array.
#include <cstddef>

template <typename Row, std::size_t N>
Row tableRowOrFirst(const Row (&rows)[N], int index) {
    static_assert(N > 0, "a table needs a first row to fall back to");
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
        return rows[0];
    }
    return rows[index];
}
