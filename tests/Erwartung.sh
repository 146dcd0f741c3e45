# shellcheck shell=bash
# expect WHAT GOT WANT: a line FAIL for each difference, and failed=1 for the script's status.
# Sourced by the test scripts that compare text.
# shellcheck disable=SC2034 # read by the script that sources this one
failed=0
expect() {
  local what=$1 got=$2 want=$3
  if [ "$got" != "$want" ]; then
    printf 'FAIL: %s:\n%s\nexpected:\n%s\n' "$what" "$got" "$want"
    # shellcheck disable=SC2034
    failed=1
  fi
}
