#include "../child_descriptors.hpp"

namespace runtime::detail {

// A given stream is put in place by dup2; every descriptor from 3 up is then
// closed in the child, close-on-exec or not (one a library opened without
// the flag, or one made in two steps).
int keep_only_standard_streams(posix_spawn_file_actions_t& actions, short& /*flags*/,
                               const ChildStreams& streams) {
  const int wanted[3] = {streams.in, streams.out, streams.err};
  for (int target = 0; target < 3; ++target) {
    if (wanted[target] < 0) continue;
    if (int rc = posix_spawn_file_actions_adddup2(&actions, wanted[target], target); rc != 0)
      return rc;
  }
  return posix_spawn_file_actions_addclosefrom_np(&actions, 3);
}

}  // namespace runtime::detail
