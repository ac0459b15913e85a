#!/bin/sh
# Writes the manual page of a Kasmon program: the hand-written description, exit statuses and examples of
# NAME.man.in with the program's own --help text as its SYNOPSIS AND OPTIONS, so that the page lists every
# option and subcommand the program knows.
#   make_man.sh PROGRAM TEMPLATE OUTPUT VERSION
set -eu
program=$1 template=$2 output=$3 version=$4
usage=$("$program" --help | sed -e 's/\\/\\e/g' -e 's/^[.'"'"']/\\\&&/')
{
    sed -n '1,/^@USAGE@$/p' "$template" | sed -e '$d' -e "s/@VERSION@/$version/g"
    printf '.nf\n%s\n.fi\n' "$usage"
    sed -n '/^@USAGE@$/,$p' "$template" | sed -e '1d' -e "s/@VERSION@/$version/g"
} >"$output"
