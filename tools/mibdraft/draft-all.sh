#!/bin/sh
# Drafts the MIB and MIBEnum rows of the public modules into OUT (default ./draft):
# the SCTE HMS modules the station manages and the NSCRTV HFC EMS device modules.
# Compare the drafts with data/sysinfo/MIB and data/sysinfo/MIBEnum and carry over
# what a review accepts; the committed rows hold reviewed scales, units and names.
set -e
MIBS=${MIBS:-../shared/mibs}
OUT=${1:-draft}
HERE=$(dirname "$0")
mkdir -p "$OUT"
python3 "$HERE/mibdraft.py" --override "$HERE/overrides.tsv" --enums "$OUT/scte-hms.enum.tsv" \
  "$MIBS"/scte/SCTE-ROOT "$MIBS"/scte/SCTE-HMS-ROOTS "$MIBS"/scte/SCTE-HMS-PROPERTY-MIB \
  "$MIBS"/scte/SCTE-HMS-ALARMS-MIB "$MIBS"/scte/SCTE-HMS-COMMON-MIB "$MIBS"/scte/SCTE-HMS-PS-MIB \
  "$MIBS"/scte/SCTE-HMS-TIB-MIB "$MIBS"/scte/SCTE-HMS-HEADENDIDENT-MIB \
  "$MIBS"/scte/SCTE-HMS-HEADENDIDENT-TC-MIB "$MIBS"/scte/SCTE-HMS-HE-* > "$OUT/scte-hms.tsv"
python3 "$HERE/mibdraft.py" --override "$HERE/overrides.tsv" --name-units --enums "$OUT/nscrtv.enum.tsv" \
  "$MIBS"/nscrtv/NSCRTV-ROOT "$MIBS"/nscrtv/NSCRTV-HFCEMS-* > "$OUT/nscrtv.tsv"
python3 "$HERE/mibdraft.py" --enums "$OUT/scte-fibernode.enum.tsv" \
  "$MIBS"/scte/FIBERNODE-OBJECTS.tsv > "$OUT/scte-fibernode.tsv"
