#!/bin/sh
# Writes the package's changelog (Debian's format, compressed with gzip -9n so that the same version always
# gives the same bytes) with one entry for this version, dated by the version's release date.
#   make_changelog.sh VERSION DD.MM.YYYY "NAME <ADDRESS>" OUTPUT.gz
set -eu
version=$1 released=$2 maintainer=$3 output=$4
day=${released%%.*} rest=${released#*.}
month=${rest%%.*} year=${rest#*.}
date=$(LC_ALL=C date -u -R -d "$year-$month-$day 00:00:00")
{
    printf 'kasmon (%s) unstable; urgency=medium\n\n' "$version"
    printf '  * Kasmon %s, released on %s.\n\n' "$version" "$released"
    printf ' -- %s  %s\n' "$maintainer" "$date"
} | gzip -9n >"$output"
