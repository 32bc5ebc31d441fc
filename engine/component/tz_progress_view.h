// TTzProgressView: the window that a table component shows while it builds
// a production index (with ShowProgress on). The component only says when
// it begins and ends; windows supply the look.

#ifndef VELORIN_ENGINE_COMPONENT_TZ_PROGRESS_VIEW_H_
#define VELORIN_ENGINE_COMPONENT_TZ_PROGRESS_VIEW_H_

#include <string>

class TTzProgressView {
 public:
  virtual ~TTzProgressView() = default;
  // Shows the window titled `caption` ("Progress") with `text`
  // ("Indexing <file>...").
  virtual void Show(const std::string& caption, const std::string& text) = 0;
  virtual void Hide() = 0;
};

#endif  // VELORIN_ENGINE_COMPONENT_TZ_PROGRESS_VIEW_H_
