#!/bin/sh
# Writes the manual page of a Kasmon program from NAME.1.in: a template holding a line @USAGE@ gets the
# program's own --help text there as its options and subcommands, so that the page lists every one the
# program knows; a template without it describes the options itself. @VERSION@ becomes the version.
# With LANGUAGE (ru or uk) the --help text is the one the program prints with --language LANGUAGE, so that a
# translated page carries the program's own translated help.
#   make_man.sh PROGRAM TEMPLATE OUTPUT VERSION [LANGUAGE]
set -eu
program=$1 template=$2 output=$3 version=$4
if [ $# -ge 5 ]; then
    set -- --language "$5" --help
else
    set -- --help
fi
if grep -qx '@USAGE@' "$template"; then
    # Read first, so that a program that fails stops the page instead of leaving its usage empty.
    help=$("$program" "$@")
    usage=$(printf '%s\n' "$help" | sed -e 's/\\/\\e/g' -e 's/^[.'"'"']/\\\&&/')
    {
        sed -n '1,/^@USAGE@$/p' "$template" | sed -e '$d' -e "s/@VERSION@/$version/g"
        printf '.nf\n%s\n.fi\n' "$usage"
        sed -n '/^@USAGE@$/,$p' "$template" | sed -e '1d' -e "s/@VERSION@/$version/g"
    } >"$output"
else
    sed -e "s/@VERSION@/$version/g" "$template" >"$output"
fi
