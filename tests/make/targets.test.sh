#!/usr/bin/env bash
# What the make targets build, read from the build's own graph: `make run`
# (the program target) makes every file of the program folder and the device
# simulator, and no test or benchmark; `make test` and `make bench` (the whole
# build) make every program, so ctest never runs a stale or missing one.
set -euo pipefail
build=$(realpath "$1")
cd "$build"
[ -f build.ninja ] || { echo "needs a build folder made with the Ninja generator"; exit 1; }

# The files a target is made from, all the way down (build outputs relative
# to the build folder, sources absolute).
files_of() {
  ninja -t graph "$1" | sed -n 's/^"[^"]*" \[label="\(.*\)"\]$/\1/p' | sort -u
}
program=$(files_of program)
everything=$(files_of all)
outputs=$(ninja -t targets all)
started=$(ctest --show-only=json-v1 | python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    print(t["command"][0])')
fail=0

# Every file the build puts into the program folder, the program itself and
# the simulator.
while read -r f; do
  grep -qxF "$f" <<<"$program" || { echo "make run does not build $f"; fail=1; }
done < <(sed -n 's/^\(bin\/[^:]*\): .*/\1/p; s/^\(tools\/trevik-devsim\): .*/\1/p' <<<"$outputs")
for f in bin/trevik-ap bin/font.bnk bin/TrevikAP.js bin/translations/trevik_de.qm tools/trevik-devsim; do
  grep -qxF "$f" <<<"$program" || { echo "make run does not build $f"; fail=1; }
done

# Nothing of the tests, the benchmarks or GoogleTest.
extra=$(grep -E '^(tests|bench)/|libg(test|mock)' <<<"$program" || true)
if [ -n "$extra" ]; then
  echo "make run builds what only the tests or benchmarks use:"
  head -20 <<<"$extra"
  fail=1
fi

# Every program the build can link, and every program ctest starts from the
# build folder, is part of the whole build.
while read -r exe; do
  grep -qxF "$exe" <<<"$everything" || { echo "the whole build leaves out $exe"; fail=1; }
done < <(sed -n 's/^\([^:]*\): CXX_EXECUTABLE_LINKER.*/\1/p' <<<"$outputs")
while read -r exe; do
  rel=${exe#"$build"/}
  [ "$rel" != "$exe" ] || continue
  grep -qxF "$rel" <<<"$everything" || { echo "the whole build leaves out the test program $rel"; fail=1; }
done <<<"$started"

[ $fail = 0 ] && echo "the program target and the whole build are complete"
exit $fail
