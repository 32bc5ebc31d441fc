/*
 * Floating-point numeric field whose size is range-checked before the base field is constructed.
 */
#include "engine/component/tz_float_field.h"

#include "engine/component/tz_field_size.h"

TTzFloatField::TTzFloatField(std::string fieldName, int size, int decimals)
    : TFloatField(fieldName, tz::CheckedSize(fieldName, size), decimals) {}
