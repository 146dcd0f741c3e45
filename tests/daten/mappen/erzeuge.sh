#!/usr/bin/env bash
# Writes the test workbooks of this folder with LibreOffice from one source sheet, quelle.fods:
# Messung.xlsx, Messung.ods, Messung.xls. They are committed, so that the tests and CI need no
# LibreOffice; run this again after a change of quelle.fods.
set -euo pipefail
cd "$(dirname "$0")"
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
for format in xlsx ods xls; do
  soffice -env:UserInstallation="file://$arbeit/profil" --headless --convert-to "$format" \
    --outdir "$arbeit" quelle.fods >/dev/null
  cp "$arbeit/quelle.$format" "Messung.$format"
done
