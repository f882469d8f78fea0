# Runs the calling test in a mount namespace of its own in which no client folder of the
# machine can be seen. The launcher looks for its client folder on the home folder and on
# every writable local file system; a test's home folder is its own, but the file systems
# are the machine's, and as root "/" is one of them: a "/ybzngame/zur/" left there by the
# demo or by any other run would be found first and its configuration file would steer the
# test. In the namespace, "<mount point>/ybzngame" of each such file system shows an empty
# folder of the test's own tree instead (cover_client_folders): what the launcher finds or
# leaves there is the test's alone, and goes with its tree. Where a mount point has no
# "ybzngame" folder yet, an empty one is made on it to mount on; it holds no client folder,
# so it changes no scan.
# Sourced by common.sh: the test script is run again inside the namespace. Where mount
# namespaces are not available it runs in the shared one, and says so.

# Mount points that the launcher takes for client folder roots: file systems on a block
# device that this user may write to. /proc/self/mounts writes a space in a name as \040.
client_folder_roots() {
  local source target _
  while read -r source target _; do
    source=$(printf '%b' "$source")
    target=$(printf '%b' "$target")
    if [ -b "$source" ] && [ -w "$target" ]; then
      echo "$target"
    fi
  done </proc/self/mounts | sort -u
}

# cover_client_folders FOLDER: lays a new empty folder below FOLDER over each root's
# "ybzngame" folder. The covers are bind mounts of the same file system, so the launcher
# sees each as one more root, whose client folder lies in the test's tree as well.
cover_client_folders() {
  # Only in a namespace made for this test: never in the one of the program that ran it,
  # whatever the environment claims.
  local here
  here=$(readlink /proc/self/ns/mnt)
  [ "$E2E_MOUNT_NAMESPACE" = "$here" ] && [ "$here" != "$(readlink "/proc/$PPID/ns/mnt")" ] ||
    return 0
  local roots root cover number=0
  roots=$(client_folder_roots)
  while IFS= read -r root; do
    [ -n "$root" ] || continue
    cover="${root%/}/ybzngame"
    # A file of that name cannot be a client folder; it needs no cover.
    mkdir -p "$cover" 2>/dev/null || continue
    number=$((number + 1))
    mkdir -p "$1/$number"
    mount --bind "$1/$number" "$cover"
  done <<<"$roots"
}

# The namespace is told by its id, so that a test run from within another test's
# namespace still gets one of its own.
if [ "${E2E_MOUNT_NAMESPACE:-}" != "$(readlink /proc/self/ns/mnt)" ]; then
  if unshare --mount --propagation private true 2>/dev/null; then
    exec unshare --mount --propagation private \
      bash -c 'E2E_MOUNT_NAMESPACE=$(readlink /proc/self/ns/mnt) exec bash "$@"' bash "$0" "$@"
  fi
  echo "note: no private mount namespace; the machine's client folders are visible" >&2
  E2E_MOUNT_NAMESPACE=""
fi
