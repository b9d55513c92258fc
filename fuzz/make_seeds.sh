#!/usr/bin/env bash
# Makes the binary seed inputs of the archive and list targets with the real tools (gcab, zip)
# and the tests' SZDD writer, and copies the product's own rich-text, installation and exercise
# files as seeds: OUT/TARGET/NAME for each.
#   fuzz/make_seeds.sh SOURCE_DIR OUT
set -euo pipefail
source_dir=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"/{cab,zip,szdd,inf_list,rtf,ini_roundtrip,exercise_file} "$work/files/sub"

printf 'T4200 help text\r\n' >"$work/files/README.TXT"
printf 'a file in a sub-folder\n' >"$work/files/sub/NOTES.TXT"
head -c 3000 /dev/zero | tr '\0' 'x' >"$work/files/sub/REPEATED.DAT"

(cd "$work/files" && gcab -c "$out/cab/plain.cab" README.TXT sub/NOTES.TXT >/dev/null)
(cd "$work/files" && gcab -c -z "$out/cab/mszip.cab" README.TXT sub/NOTES.TXT sub/REPEATED.DAT >/dev/null)
(cd "$work/files" && zip -q -0 "$out/zip/stored.zip" README.TXT sub/NOTES.TXT)
(cd "$work/files" && zip -q -9 "$out/zip/deflated.zip" README.TXT sub/NOTES.TXT sub/REPEATED.DAT)

write_szdd() {  # NAME SOURCE MISSING_CHAR: the seed is the name line, then the file
    python3 "$source_dir/tests/archive/write_szdd.py" "$2" "$work/szdd.bin" "$3"
    { printf '%s\n' "$1"; cat "$work/szdd.bin"; } >"$out/szdd/$1"
}
write_szdd SETUP.EX_ "$work/files/README.TXT" E
write_szdd notes.tx_ "$work/files/sub/REPEATED.DAT" T
write_szdd PLAIN.DA_ "$work/files/sub/NOTES.TXT" ""
{ printf 'COPY.TXT\n'; cat "$work/files/README.TXT"; } >"$out/szdd/uncompressed"

# A list that installs an archive and an SZDD file next to plain and new-version files.
{
    printf '[FILES]\nCOUNT=4\nFILE1=HELP.ZIP\nTARGET1={APP}help\nFILE2=SETUP.EX_\nTARGET2={WIN}\n'
    printf 'FILE3=T4200SIM_NEW\nTARGET3=\nFILE4=MORE.INF\nTARGET4={PF}\\T4200\n'
    printf '\n--- HELP.ZIP\n'
    cat "$out/zip/deflated.zip"
    printf '\n--- SETUP.EX_\n'
    tail -c +11 "$out/szdd/SETUP.EX_"
    printf '\n--- T4200SIM_NEW\nnew program\n--- MORE.INF\n[FILES]\nCOUNT=1\nFILE1=DOCS.CAB\nTARGET1={APP}docs\n'
    printf '\n--- DOCS.CAB\n'
    cat "$out/cab/mszip.cab"
} >"$out/inf_list/archives"

cp "$source_dir"/docs/information/*.RTF "$out/rtf/"
cp "$source_dir/simulator/shell/installation.ini" "$out/ini_roundtrip/"
cp "$source_dir"/exercises/*.exercise.toml "$out/exercise_file/"
