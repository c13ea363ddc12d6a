#pragma once
// A list of rows written as a braced list, whose rows are moved into it.
//
// A braced list of rows is an std::initializer_list, whose elements are
// const: a std::vector made from one copies every row, nested cues and acts
// included, after each row's own expression has already made it once. The
// rows of a lap are built the first time the lap plays, inside one of its
// frames, and those copies were most of that work. Listed takes the rows
// through a wrapper whose row is mutable, so each is moved in, not copied.
//
// A row named in such a list by a non-const reference is moved from: the
// lists write their rows in place (a builder's chain on a temporary, or a
// function's result); a named row kept for later is const, and is copied.
#include <initializer_list>
#include <utility>
#include <vector>

namespace kit {

template <class Row>
struct Written {
    mutable Row row;
    Written(Row&& r) : row(std::move(r)) {}  // NOLINT: written in a braced list
    Written(Row& r) : row(std::move(r)) {}   // NOLINT: a builder's chain on a temporary
    Written(const Row& r) : row(r) {}        // NOLINT
};

template <class Row>
struct Listed : std::vector<Row> {
    Listed() = default;
    Listed(std::initializer_list<Written<Row>> rows) {
        this->reserve(rows.size());
        for (const Written<Row>& w : rows) this->push_back(std::move(w.row));
    }
    Listed(std::vector<Row>&& rows) : std::vector<Row>(std::move(rows)) {}  // NOLINT
    Listed(const std::vector<Row>& rows) : std::vector<Row>(rows) {}        // NOLINT
};

}  // namespace kit
