#pragma once
// What a record's header needs to declare its msgpack conversion hook without
// pulling msgpack (and the Boost headers it brings) into every file that only
// reads or writes the record's fields. The definition is in RecordFields.h.
namespace recordfields {
template <class Object, class Record>
void convertRecord(const Object& o, Record& record);
}  // namespace recordfields
