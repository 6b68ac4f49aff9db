#!/bin/bash
# compare_builds.sh OLD_BIN NEW_BIN: runs the work-in-process report (twice, as the nightly script
# and every client with the offered answers), qkcheck, QXREORG, the report again and three fee saves
# with the programs of each build's bin/ folder on the demo office and on two seeded offices,
# and compares every report, every file of the reorganized and saved offices and qkcheck's
# findings between the two builds. Exits 0 when all are byte for byte the same.
set -e
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
nightly="$here/../../docs/nightly-wip.keys"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every client to REPORT01.TXT with form feeds, every other answer as offered (as bench_wipd).
printf 's{ENTER}{ENTER}y{ENTER}n{ENTER}y{ENTER}{ENTER}n{ENTER}%s' \
  "$(printf '{ENTER}%.0s' $(seq 20))y{ENTER}{ENTER}n{ENTER}" > "$work/all.keys"
printf 'N{ENTER}Y{ENTER}OK{ENTER}' > "$work/reorg.keys"

# The contents of every file of an office but its hand-over file, the reject folder's stamp
# taken out of the names.
snapshot() {
  (cd "$1" && find . -type f ! -name handover.txt | sort | while read -r f; do
    echo "$(echo "$f" | sed -E 's#qkreject/[0-9-]+#qkreject/STAMP#') $(md5sum < "$f" | cut -c1-32)"
  done)
}

# run BIN OUT TAG CLIENT SEED-ARGUMENTS...
run() {
  local bin=$1 out=$2 tag=$3 client=$4
  shift 4
  local dir="$work/$tag"
  rm -rf "$dir"
  "$bin/qkseed" --out "$dir" --quiet "$@"
  "$bin/QXWIPD" --data "$dir/" --keys "$nightly" --headless --no-chain > /dev/null
  "$bin/QXWIPD" --data "$dir/" --keys "$work/all.keys" --headless --no-chain > /dev/null
  mv "$dir/WIPNIGHT.TXT" "$out/$tag.night.txt"
  mv "$dir/REPORT01.TXT" "$out/$tag.all.txt"
  (cd "$work" && "$bin/qkcheck" "$tag" > "$out/$tag.check.txt" 2>&1) || true
  "$bin/QXREORG" --data "$dir/" --keys "$work/reorg.keys" --headless --no-chain > /dev/null
  snapshot "$dir" > "$out/$tag.reorganized"
  "$bin/QXWIPD" --data "$dir/" --keys "$work/all.keys" --headless --no-chain > /dev/null
  mv "$dir/REPORT01.TXT" "$out/$tag.after.txt"
  # Three fees in one run: the second and third build on what the one before wrote.
  for hours in 1.5 2 0.25; do
    printf '%s{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}1{ENTER}{ENTER}%s{ENTER}{ENTER}%s' \
      "$client" "$hours" 'FIRST LINE{ENTER}SECOND LINE{ENTER}{ENTER}Y{ENTER}'
  done > "$work/fee.keys"
  "$bin/QXFEE" --data "$dir/" --keys "$work/fee.keys" --headless --no-chain > /dev/null 2>&1 || true
  snapshot "$dir" > "$out/$tag.saved"
}

for build in old new; do
  mkdir -p "$work/$build"
  bin=$old
  [ "$build" = new ] && bin=$new
  run "$bin" "$work/$build" demo 1001 --demo
  run "$bin" "$work/$build" seed7 1001 --clients 3000 --fees 60000 --costs 15000 --ledger 12000 --seed 7
  run "$bin" "$work/$build" seed3 1001 --clients 1500 --fees 40000 --costs 9000 --ledger 6000 --seed 3
done
if diff -r "$work/old" "$work/new"; then
  echo "the same: $(ls "$work/new" | wc -l) reports, snapshots and findings"
else
  exit 1
fi
