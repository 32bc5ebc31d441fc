// The enumerations of the table component.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_ENUMS_H_
#define VELORIN_ENGINE_COMPONENT_TZ_ENUMS_H_

#include "engine/index/create_index_type.h"

// How character data and memo text are stored: tlOem converts them to the
// OEM code page (850) on every write and back on every read; tlAnsi stores
// the program's own Windows-1252 text as it is.
enum TTzTableLanguage : int {
  tlOem,
  tlAnsi,
};

// When opening a table rebuilds its production index (ciNotFound, ciAlways,
// ciVerifyHeader, ciNever): the production index's own enumeration, so that
// the component hands it on unchanged.
using TCreateIndexType = engine::TCreateIndexType;
using engine::ciAlways;
using engine::ciNever;
using engine::ciNotFound;
using engine::ciVerifyHeader;

#endif  // VELORIN_ENGINE_COMPONENT_TZ_ENUMS_H_
