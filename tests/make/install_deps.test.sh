#!/usr/bin/env bash
# install-deps --program (make run) installs the program's packages and
# nothing for the tests: no npm fetch of the type checker. Without it
# (make test) it fetches the type checker. Run on a copy of the scripts with
# npm, apt-get and sudo replaced by recorders, so nothing is installed.
set -euo pipefail
build=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$build/test-tmp"
work=$(mktemp -d "$build/test-tmp/install-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/tests/web/typecheck" "$work/stub"
cp "$src"/scripts/install-deps "$src"/scripts/packages*.txt "$work/scripts/"
cp "$src"/tests/web/typecheck/package*.json "$work/tests/web/typecheck/"
for tool in npm apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls.log"\n' "$tool" "$work" >"$work/stub/$tool"
  chmod +x "$work/stub/$tool"
done

fail=0
# arguments | exit status | a call that must be made ("" for none) | a call that must not
while IFS='|' read -r args status want unwanted; do
  rm -f "$work/calls.log"
  touch "$work/calls.log"
  set +e
  PATH="$work/stub:$PATH" bash "$work/scripts/install-deps" $args >"$work/out.log" 2>&1
  got=$?
  set -e
  calls=$(grep -E "^(npm|apt-get|sudo) " "$work/calls.log" || true)
  if [ "$got" != "$status" ]; then
    echo "install-deps $args: exit $got, not $status"; cat "$work/out.log"; fail=1
  fi
  if [ -n "$want" ] && ! grep -q -- "$want" <<<"$calls"; then
    echo "install-deps $args: no '$want' among the calls: ${calls:-none}"; fail=1
  fi
  if [ -n "$unwanted" ] && grep -q -- "$unwanted" <<<"$calls"; then
    echo "install-deps $args: called '$unwanted': $calls"; fail=1
  fi
done <<'CASES'
--program|0||npm
|0|npm ci --prefix|
--tests|2||npm
CASES

[ $fail = 0 ] && echo "install-deps ok"
exit $fail
