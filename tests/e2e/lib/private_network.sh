# Runs the calling test in a network namespace of its own, with only a loopback device.
# The operator simulator's fixed ports are then the test's alone: a simulator that another
# run (or a forgotten demo) holds on the shared loopback cannot answer this test's requests.
# Source it before anything else; it re-runs the test script inside the namespace and falls
# back to the shared network where namespaces are not available.
if [ -z "${E2E_PRIVATE_NETWORK:-}" ] && unshare --net true 2>/dev/null; then
  export E2E_PRIVATE_NETWORK=1
  exec unshare --net bash -c 'ip link set lo up && exec bash "$@"' bash "$0" "$@"
fi
