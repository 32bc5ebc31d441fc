/*
 * Integer numeric field whose size is range-checked before the base field exists.
 */
#include "engine/component/tz_integer_field.h"

#include "engine/component/tz_field_size.h"

TTzIntegerField::TTzIntegerField(std::string fieldName, int size)
    : TIntegerField(fieldName, tz::CheckedSize(fieldName, size)) {}
