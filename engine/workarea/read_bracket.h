// The semaphore read bracket around index reads and positioning:
//
//   ReadBracket read(area);
//   ... index reads and positioning ...
//   read.Release();
//
// The protocol itself belongs to the locking layer (semaphore_session.h);
// the bracket reaches it through the area's TableSharing, once when it opens
// and once when it closes. A bracket on a table outside the protocol
// (exclusive, or shared without a logged-in index) does nothing at all.
//
// For the stack only. The constructor opens the bracket (and throws when
// that fails, leaving it closed). Release() closes it and throws when the
// closing fails: the normal way out calls it. The destructor closes a
// bracket that is still open (the scope is left by an error) and never
// throws: an error of that closing is recorded in the engine's error state,
// since the error leaving the scope is the one reported.

#ifndef VELORIN_ENGINE_WORKAREA_READ_BRACKET_H_
#define VELORIN_ENGINE_WORKAREA_READ_BRACKET_H_

#include <type_traits>

namespace engine {

class WorkArea;

class ReadBracket {
 public:
  explicit ReadBracket(WorkArea& area);
  ~ReadBracket();
  ReadBracket(const ReadBracket&) = delete;
  ReadBracket& operator=(const ReadBracket&) = delete;
  void Release();

 private:
  WorkArea* area_;
};

// Runs `body` inside a read bracket and closes it; a failure to close after
// `body` has succeeded is thrown like any other.
template <class Body>
decltype(auto) InReadBracket(WorkArea& area, Body&& body) {
  ReadBracket bracket(area);
  if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
    body();
    bracket.Release();
  } else {
    auto result = body();
    bracket.Release();
    return result;
  }
}

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_READ_BRACKET_H_
