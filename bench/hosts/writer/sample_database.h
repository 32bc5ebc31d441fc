// A database folder with one address book and one Dutch organization, made
// through the data module as the add-in's editors store records, so that the
// address-book window has a record to select.

#ifndef VELORIN_BENCH_HOSTS_WRITER_SAMPLE_DATABASE_H_
#define VELORIN_BENCH_HOSTS_WRITER_SAMPLE_DATABASE_H_

#include <string>

namespace writer_bench {

// Creates the tables in `folder` when missing and adds the sample records
// when the organizations table is empty. Throws std::runtime_error.
void MakeSampleDatabase(const std::string& folder, int language);

}  // namespace writer_bench

#endif  // VELORIN_BENCH_HOSTS_WRITER_SAMPLE_DATABASE_H_
