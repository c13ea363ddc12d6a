#include "data/MessagepackUtil.h"

#include "engine/core/Log.h"

namespace recordfields {

std::string FieldError::message() const {
    if (index == npos) return "the record is not an array";
    return engine::format("element %zu (%s) is not %s", index, field, expected);
}

msgpack::object_handle parseSaveValue(const void* data, size_t length) {
    // The records are one array of a few fields holding arrays of at most a
    // hundred or so integers; the limits keep a crafted header from making the
    // parser reserve room for millions of elements.
    const msgpack::unpack_limit limit(/*array=*/1024, /*map=*/64, /*str=*/1024, /*bin=*/1024, /*ext=*/1024,
                                      /*depth=*/8);
    size_t offset = 0;
    return msgpack::unpack(static_cast<const char*>(data), length, offset, nullptr, nullptr, limit);
}

}  // namespace recordfields
