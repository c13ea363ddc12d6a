#pragma once
// `nightdrive --dump-save FILE`: decodes a save file with the current save key
// and prints its record as JSON, field names as the record has them, in the
// file's order.
//
// The record kind comes from the file name: a name beginning with "System" is
// the settings record, one beginning with "PlayLayer_" the progress record
// (so "System.damaged" works too); any other name is tried as progress, then
// as settings. Nothing is written or kept aside.
#include <ostream>
#include <string>

// Writes the JSON to `out`, notes and errors to `err`. Returns the exit
// status: 0 when the record was printed, 1 when it could not be (and why).
int DumpSaveFile(const std::string& path, std::ostream& out, std::ostream& err);
