// Opening, building and closing a table's production index.
//
//   SetIndexTo          opens an index file and attaches it to the table;
//                       its first tag becomes the current order.
//   MakeIndex           writes a new index file from tag definitions (bulk
//                       build of every tag over every record, deleted ones
//                       included), taking the table exclusively for the
//                       build when the old file is in use elsewhere.
//   OpenIndexWithTable  what opening a table does with its index, as the
//                       component's CreateIndex and IndexList ask.
//   Reindex             rebuilds from given definitions or from the tags of
//                       the open index, then opens the new file.

#ifndef VELORIN_ENGINE_INDEX_INDEX_OPEN_H_
#define VELORIN_ENGINE_INDEX_INDEX_OPEN_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/index/create_index_type.h"
#include "engine/index/tag_definition.h"

namespace engine {

class WorkArea;

// The production index file of a table: its path with the extension MDX.
std::string IndexPathOf(const WorkArea& area);

void SetIndexTo(WorkArea& area, const std::string& index_path);
void CloseIndex(WorkArea& area);
void MakeIndex(WorkArea& area, const std::string& index_path,
               const std::vector<TagDefinition>& tags);
// Without `tags`, the definitions of the open index (none open: error 221).
void Reindex(WorkArea& area,
             const std::optional<std::vector<TagDefinition>>& tags = std::nullopt);

struct IndexOpenRequest {
  TCreateIndexType create_index = ciNotFound;
  // The component's IndexList; with ciVerifyHeader and an empty list it
  // receives the definitions read from the file.
  std::vector<std::string>* index_list = nullptr;
  bool show_progress = true;
  // OnBeforeMakeIndex (index file name, CanMake) and OnAfterMakeIndex.
  std::function<void(const std::string&, bool&)> on_before_make_index;
  std::function<void(const std::string&)> on_after_make_index;
  // Shows and hides the progress window ("Indexing " + file + "...");
  // called only when show_progress is on.
  std::function<void(const std::string&)> begin_progress;
  std::function<void()> end_progress;
  // True when another process has the table open (its semaphore file is in
  // use); an index is then never rebuilt. Unset: not open elsewhere.
  std::function<bool()> open_elsewhere;
};

void OpenIndexWithTable(WorkArea& area, IndexOpenRequest& request);

}  // namespace engine

#endif  // VELORIN_ENGINE_INDEX_INDEX_OPEN_H_
