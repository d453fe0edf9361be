// RecordReader.h: the button records, four lines each, as both the settings file and the older format
// hold them.
#pragma once

#include "settings/FieldReader.h"
#include "settings/SettingsValues.h"

namespace mastline {

// Reads records 0 to values.EntryCount - 1 into values.Entries (none when the count is 0 or less): Index
// by conversion A, then Name, IconPath and ProgramPath unchanged. Messages count buttons from 1. Stops at
// the first fault, which fields keeps; the slot of that record is left as it was.
bool ReadRecords(FieldReader& fields, SettingsValues& values);

} // namespace mastline
