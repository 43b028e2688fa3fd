# Sourced by build.sh and test.sh: sets `jobs`, the number of compile jobs and of tests
# run at once. ZANDRUP_JOBS, a whole number from 1, lowers it on a machine that other
# work shares; the default is the number of processors.
jobs=$(nproc)
if [ -n "${ZANDRUP_JOBS:-}" ]; then
  if ! [[ "$ZANDRUP_JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "ZANDRUP_JOBS must be a whole number from 1, not '$ZANDRUP_JOBS'" >&2
    exit 2
  fi
  jobs=$ZANDRUP_JOBS
fi
