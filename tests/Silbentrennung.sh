#!/usr/bin/env bash
# Renders each manual page as `man` shows it on a terminal of 80 columns, under an English and a
# German locale and from an English and a German folder of the manual, and fails on any word
# broken at a line's end: groff's English rules break German words wrongly (Mittelw-ert), so the
# pages break lines without hyphenation. A lone "-" or "--" at a line's end is a word, no break.
#
# usage: tests/Silbentrennung.sh PAGE...   (exit 77, a skip, where man is missing)
set -euo pipefail
command -v man >/dev/null || { echo "man is not installed (package man-db)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

locales=(C.UTF-8)
if localedef -i de_DE -f UTF-8 "$work/de_DE.UTF-8" 2>/dev/null; then
  locales+=(de_DE.UTF-8)
else
  echo "note: no German locale could be built (package locales); English only"
fi

mkdir -p "$work/man/man1" "$work/man/de/man1"
failed=0
for page in "$@"; do
  name=$(basename "$page" .in)
  for folder in man1 de/man1; do
    rm -f "$work"/man/man1/* "$work"/man/de/man1/*
    cp "$page" "$work/man/$folder/$name"
    for locale in "${locales[@]}"; do
      # man looks in a German folder only under a German locale.
      [ "$folder" = man1 ] || [ "${locale%%_*}" = de ] || continue
      rendered=$(LOCPATH="$work" LANG="$locale" LC_ALL="$locale" MANWIDTH=80 MAN_KEEP_FORMATTING='' \
        MANPATH="$work/man" man -P cat "${name%.1}" 2>&1)
      [ "$(wc -l <<<"$rendered")" -gt 10 ] || { echo "$name did not render: $rendered"; exit 1; }
      if broken=$(grep -E -- '[^[:space:]-](-|‐)$' <<<"$rendered"); then
        echo "$name from $folder under $locale breaks words:"
        echo "$broken"
        failed=1
      fi
    done
  done
done
exit "$failed"
