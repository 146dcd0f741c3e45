#!/usr/bin/env bash
# The Debian packages' round trip, as a user has it: lintian, `apt-get install ./…deb`, both
# programs from /usr/bin, the consumer project built against the installed package with
# find_package and with pkg-config, and `apt-get purge`, which must leave nothing behind.
# Runs as root (or with sudo), on a machine where the packages are not installed yet.
#
# usage: tests/Pakete.sh DEB_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
debs=$(realpath "$1")
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
work=$(mktemp -d)
# A failed run takes the packages out again, so that the next run finds the machine as this one
# did and installs its own packages, not finds an older build of the same version in place.
aufraeumen() {
  local status=$?
  rm -rf "$work"
  if [ "$status" -ne 0 ]; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y messwerte libmesswerte-dev \
      >/dev/null 2>&1 || true
  fi
}
trap aufraeumen EXIT

echo "-- lintian"
# No error or warning. The info tags it shows are known, each for a reason:
# binary-has-unneeded-section .comment: the compiler's name and version, which strip keeps;
# hardening-no-fortify-functions: every fortifiable call has a size the compiler knows.
lintian --fail-on error,warning --info "$debs"/*.deb

echo "-- apt-get install"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "$debs"/messwerte_*.deb "$debs"/libmesswerte-dev_*.deb
dpkg -L messwerte libmesswerte-dev

echo "-- the programs from /usr/bin"
[ "$(command -v messwerte)" = /usr/bin/messwerte ]
/usr/bin/messwerte | diff -u tests/report.txt -
printf '1\n7\n3.2\n1.5\n' >"$work/werte.txt"
/usr/bin/messreihe "$work/werte.txt" | diff -u tests/report.txt -
[ -f /usr/share/bash-completion/completions/messreihe ]
# The German pages under a German locale, and through the links in man1 under any other.
localedef -i de_DE -f UTF-8 "$work/de_DE.UTF-8"
for locale in C.UTF-8 de_DE.UTF-8; do
  for page in messreihe messwerte; do
    [ "$(LOCPATH="$work" LC_ALL=$locale man -w $page)" = "/usr/share/man/de/man1/$page.1.gz" ]
    LOCPATH="$work" LC_ALL=$locale MANWIDTH=80 man -P cat $page | grep -q SIEHE
  done
done

echo "-- the consumer against /usr, with find_package and with pkg-config"
cmake -S tests/consumer -B "$work/consumer" -G Ninja >/dev/null
cmake --build "$work/consumer" >/dev/null
expected=$'Anzahl: 8\nMittelwert: 5\nStreuung: 0.707107'
[ "$("$work/consumer/consumer")" = "$expected" ]
grep -qx /usr/share/cmake/Messwerte "$work/consumer/messwerte-found.txt"
# shellcheck disable=SC2046 # the flags are words
g++ -std=c++17 $(pkg-config --cflags messwerte) tests/consumer/main.cpp -o "$work/pc-consumer"
[ "$("$work/pc-consumer")" = "$expected" ]

echo "-- apt-get purge"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y messwerte libmesswerte-dev
for path in /usr/bin/messwerte /usr/bin/messreihe /usr/include/messwerte /usr/share/cmake/Messwerte \
  /usr/share/man/de/man1/messreihe.1.gz /usr/share/man/man1/messreihe.1.gz \
  /usr/share/doc/messwerte /usr/share/doc/libmesswerte-dev; do
  [ ! -e "$path" ] && [ ! -L "$path" ] || { echo "left behind: $path" >&2; exit 1; }
done
echo "-- the packages went in and out cleanly"
