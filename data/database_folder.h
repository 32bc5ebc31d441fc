// The database folder: making sure it exists, and where its tables lie.

#ifndef VELORIN_DATA_DATABASE_FOLDER_H_
#define VELORIN_DATA_DATABASE_FOLDER_H_

#include <string>
#include <string_view>

namespace data {

// Creates `folder` with every missing parent folder. True when it exists as
// a folder afterwards (also when it existed already); false for an empty
// text, a name taken by a file, or a folder that cannot be made.
bool ForceDirectories(const std::string& folder);

// The result text of the data module when the folder can neither be found
// nor made: "Error: ForceDirectories" CR "Cannot create the following
// directory: " and the folder.
std::string ForceDirectoriesError(const std::string& folder);

// The path of a table: the folder text as configured, a path separator and
// the file name ("/srv/velorin" + "vrTable1.dbf").
std::string TableFilePath(const std::string& folder, std::string_view fileName);

}  // namespace data

#endif  // VELORIN_DATA_DATABASE_FOLDER_H_
