/*
 * Holds the four tables' field definitions, index tags and list columns as constant arrays, and
 * joins them per table in kSchemas, indexed by TableNumber. SchemaOf looks up one entry, and
 * FieldLines and IndexLines copy its line spans into string vectors in the same order. The spans
 * in kSchemas point into these static arrays, so every schema stays valid for the whole run.
 */
#include "data/table_schema.h"

namespace data {
namespace {

// ---- Address books (vrTable1.dbf).

constexpr std::string_view kBookFields[] = {
    "a_id,C,38,0",
    "a_name,C,20,0",
};

// The address-book table has a single tag, on a_id alone; the other three tables key on their link
// field first.
constexpr std::string_view kBookIndexes[] = {
    "INDEX01,F,F,a_id", "",
};

// ---- Organizations (vrTable2.dbf): pa physical, ma mailing, ba billing
// address; the grid fields are what the list shows.

constexpr std::string_view kOrganizationFields[] = {
    "o_id,C,38,0",
    "o_a_id,C,38,0",
    "o_name_1,C,50,0",
    "o_name_2,C,50,0",
    "o_pa_s,C,40,0",
    "o_pa_n,C,10,0",
    "o_pa_a,C,10,0",
    "o_pa_pc,C,10,0",
    "o_pa_pl,C,40,0",
    "o_c,C,5,0",
    "o_ma_s,C,40,0",
    "o_ma_n,C,10,0",
    "o_ma_a,C,10,0",
    "o_ma_pc,C,10,0",
    "o_ma_pl,C,40,0",
    "o_ba_s,C,40,0",
    "o_ba_n,C,10,0",
    "o_ba_a,C,10,0",
    "o_ba_pc,C,10,0",
    "o_ba_pl,C,40,0",
    "o_grid_s,C,60,0",
    "o_grid_pc,C,10,0",
    "o_grid_pl,C,40,0",
    "o_tel_1,C,20,0",
    "o_tel_2,C,20,0",
    "o_fax_1,C,20,0",
    "o_fax_2,C,20,0",
    "o_email,C,70,0",
    "o_http,C,50,0",
    "o_remarks,M,1,0",
};

// Each key puts o_a_id first, so within one address book the organizations sort by o_name_1 or by
// one grid field, ignoring case through UPPER.
constexpr std::string_view kOrganizationIndexes[] = {
    "INDEX01,F,F,UPPER(o_a_id + o_name_1)", "",
    "INDEX02,F,F,UPPER(o_a_id + o_grid_s)", "",
    "INDEX03,F,F,UPPER(o_a_id + o_grid_pc)", "",
    "INDEX04,F,F,UPPER(o_a_id + o_grid_pl)", "",
};

// These four columns are the same fields that INDEX01 to INDEX04 key on after o_a_id.
constexpr ListColumn kOrganizationColumns[] = {
    {"o_name_1", 1005}, {"o_grid_s", 1022}, {"o_grid_pc", 1023},
    {"o_grid_pl", 1024},
};

// ---- Contact persons (vrTable3.dbf): bd business, pd private data.

constexpr std::string_view kContactFields[] = {
    "c_id,C,38,0",
    "c_o_id,C,38,0",
    "c_ln,C,50,0",
    "c_mn,C,50,0",
    "c_init,C,20,0",
    "c_fn,C,30,0",
    "c_pr_t,C,30,0",
    "c_po_t,C,30,0",
    "c_greet,C,30,0",
    "c_dep,C,50,0",
    "c_occ,C,50,0",
    "c_bd_tel_1,C,20,0",
    "c_bd_tel_2,C,20,0",
    "c_bd_fax_1,C,20,0",
    "c_bd_fax_2,C,20,0",
    "c_bd_mob_1,C,15,0",
    "c_bd_mob_2,C,15,0",
    "c_bd_email,C,70,0",
    "c_remarks,M,1,0",
    "c_pd_s,C,40,0",
    "c_pd_n,C,10,0",
    "c_pd_a,C,10,0",
    "c_pd_pc,C,10,0",
    "c_pd_pl,C,40,0",
    "c_pd_tel_1,C,20,0",
    "c_pd_tel_2,C,20,0",
    "c_pd_fax_1,C,20,0",
    "c_pd_fax_2,C,20,0",
    "c_pd_mob_1,C,15,0",
    "c_pd_mob_2,C,15,0",
    "c_pd_email,C,70,0",
    "c_pd_http,C,50,0",
    "c_standard,L,1,0",
};

// Five tags, each keyed on c_o_id first; the fields after it match kContactColumns one for one and
// in the same order.
constexpr std::string_view kContactIndexes[] = {
    "INDEX01,F,F,UPPER(c_o_id + c_ln)", "",
    "INDEX02,F,F,UPPER(c_o_id + c_mn)", "",
    "INDEX03,F,F,UPPER(c_o_id + c_init)", "",
    "INDEX04,F,F,UPPER(c_o_id + c_fn)", "",
    "INDEX05,F,F,UPPER(c_o_id + c_occ)", "",
};

// Title numbers 1025, 1054, 1055 and 1028 are shared with kPrivatePersonColumns for the matching
// name fields.
constexpr ListColumn kContactColumns[] = {
    {"c_ln", 1025}, {"c_mn", 1054}, {"c_init", 1055}, {"c_fn", 1028},
    {"c_occ", 1027},
};

// ---- Private persons (vrTable4.dbf).

constexpr std::string_view kPrivatePersonFields[] = {
    "pp_id,C,38,0",
    "pp_a_id,C,38,0",
    "pp_ln,C,50,0",
    "pp_mn,C,30,0",
    "pp_init,C,20,0",
    "pp_fn,C,30,0",
    "pp_pr_t,C,30,0",
    "pp_po_t,C,30,0",
    "pp_greet,C,30,0",
    "pp_s,C,40,0",
    "pp_n,C,10,0",
    "pp_a,C,10,0",
    "pp_pc,C,10,0",
    "pp_pl,C,40,0",
    "pp_c,C,5,0",
    "pp_tel_1,C,20,0",
    "pp_tel_2,C,20,0",
    "pp_fax_1,C,20,0",
    "pp_fax_2,C,20,0",
    "pp_mob_1,C,15,0",
    "pp_mob_2,C,15,0",
    "pp_email,C,70,0",
    "pp_http,C,50,0",
    "pp_remarks,M,1,0",
};

// Keyed on pp_a_id first, with the same four name fields that kPrivatePersonColumns shows.
constexpr std::string_view kPrivatePersonIndexes[] = {
    "INDEX01,F,F,UPPER(pp_a_id + pp_ln)", "",
    "INDEX02,F,F,UPPER(pp_a_id + pp_mn)", "",
    "INDEX03,F,F,UPPER(pp_a_id + pp_init)", "",
    "INDEX04,F,F,UPPER(pp_a_id + pp_fn)", "",
};

// Same titles as the first four contact columns; this table has no column for an occupation field.
constexpr ListColumn kPrivatePersonColumns[] = {
    {"pp_ln", 1025}, {"pp_mn", 1054}, {"pp_init", 1055}, {"pp_fn", 1028},
};

// Entries follow the Table enum order, because SchemaOf indexes this array by TableNumber, and
// reordering them would hand one table another's layout. Only the address-book entry has hasMemo
// false, which matches kBookFields, the one field list without an M field.
const TableSchema kSchemas[kTableCount] = {
    {Table::AddressBooks, "TzDbf1", "vrTable1.dbf", kBookFields, kBookIndexes,
     {}, false},
    {Table::Organizations, "TzDbf2", "vrTable2.dbf", kOrganizationFields,
     kOrganizationIndexes, kOrganizationColumns, true},
    {Table::Contacts, "TzDbf3", "vrTable3.dbf", kContactFields,
     kContactIndexes, kContactColumns, true},
    {Table::PrivatePersons, "TzDbf4", "vrTable4.dbf", kPrivatePersonFields,
     kPrivatePersonIndexes, kPrivatePersonColumns, true},
};

std::vector<std::string> ToStrings(std::span<const std::string_view> lines) {
  // Builds one std::string per line, in span order; an empty span gives an empty vector.
  return {lines.begin(), lines.end()};
}

}  // namespace

const TableSchema& SchemaOf(Table table) {
  // Precondition: `table` is one of the four enum values, since TableNumber is used directly as
  // the array index.
  return kSchemas[TableNumber(table)];
}

std::vector<std::string> FieldLines(const TableSchema& schema) {
  return ToStrings(schema.fields);
}

std::vector<std::string> IndexLines(const TableSchema& schema) {
  return ToStrings(schema.indexList);
}

}  // namespace data
