// The 30 fields of the organization table, for the engine benchmarks (which
// link only the engine, not the data module that owns the real schema).
#ifndef VELORIN_BENCH_ENGINE_ORGANIZATION_FIELDS_H_
#define VELORIN_BENCH_ENGINE_ORGANIZATION_FIELDS_H_

#include <vector>

#include "engine/dbf/field_def.h"

inline const std::vector<engine::FieldRequest>& OrganizationFields() {
  static const std::vector<engine::FieldRequest> fields = {
      {"o_id", 'C', 38, 0},      {"o_a_id", 'C', 38, 0},    {"o_name_1", 'C', 50, 0},
      {"o_name_2", 'C', 50, 0},  {"o_pa_s", 'C', 40, 0},    {"o_pa_n", 'C', 10, 0},
      {"o_pa_a", 'C', 10, 0},    {"o_pa_pc", 'C', 10, 0},   {"o_pa_pl", 'C', 40, 0},
      {"o_c", 'C', 5, 0},        {"o_ma_s", 'C', 40, 0},    {"o_ma_n", 'C', 10, 0},
      {"o_ma_a", 'C', 10, 0},    {"o_ma_pc", 'C', 10, 0},   {"o_ma_pl", 'C', 40, 0},
      {"o_ba_s", 'C', 40, 0},    {"o_ba_n", 'C', 10, 0},    {"o_ba_a", 'C', 10, 0},
      {"o_ba_pc", 'C', 10, 0},   {"o_ba_pl", 'C', 40, 0},   {"o_grid_s", 'C', 60, 0},
      {"o_grid_pc", 'C', 10, 0}, {"o_grid_pl", 'C', 40, 0}, {"o_tel_1", 'C', 20, 0},
      {"o_tel_2", 'C', 20, 0},   {"o_fax_1", 'C', 20, 0},   {"o_fax_2", 'C', 20, 0},
      {"o_email", 'C', 70, 0},   {"o_http", 'C', 50, 0},    {"o_remarks", 'M', 10, 0},
  };
  return fields;
}

#endif  // VELORIN_BENCH_ENGINE_ORGANIZATION_FIELDS_H_
