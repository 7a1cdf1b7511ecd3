#!/bin/sh
# Runs a command in a mount namespace of its own, so that what it sees of a
# few system files can differ from the machine's without touching them:
#   private-mounts.sh [--bind FILE TARGET] [--tmpfs DIR] [--touch FILE] ... -- COMMAND [ARG...]
# --bind shows FILE at TARGET, --tmpfs hides a folder's content behind an
# empty one, --touch creates a file there. Options apply in order.
# Needs the right to unshare mounts (root, as the test machines run).
set -eu
if [ "${PRIVATE_MOUNTS_INSIDE:-}" != 1 ]; then
  PRIVATE_MOUNTS_INSIDE=1 exec unshare --mount --propagation private -- "$0" "$@"
fi
unset PRIVATE_MOUNTS_INSIDE
while [ "$#" -gt 0 ]; do
  case $1 in
    --bind) mount --bind "$2" "$3"; shift 3 ;;
    --tmpfs) mount -t tmpfs -o size=1m,mode=755 e2e "$2"; shift 2 ;;
    --touch) : >"$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "private-mounts.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
exec "$@"
