#!/usr/bin/env bash
# Brings the Ukrainian catalogues up to date with the sources:
#   i18n/kasmon_uk.ts  the windows' texts (tr() in the widget kit, the windows and the composition root), by lupdate
#   i18n/kasmon_uk.po  the core's and kasmon-cli's texts (tx, txf, txn, txMark), by xgettext and msgmerge
# New texts arrive untranslated; translate them, then build (the build compiles both catalogues).
#   i18n/update.sh           update both files in place
#   i18n/update.sh --check   change nothing; list the texts of the sources that either file lacks and fail if any
set -euo pipefail
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = "--check" ] && check=1

lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The windows' sources: the kit, the composition root and every *_window file.
mapfile -t windows < <(ls ui/*.cpp ui/*.h app/*.cpp app/*.h */*_window.cpp */*_window.h 2>/dev/null | sort -u)
# The core's and the command line's sources: everything else of the product.
mapfile -t core < <(ls i18n/*.cpp i18n/*.h link/*.cpp link/*.h status/*.cpp status/*.h shell/*.cpp shell/*.h \
    console/*.cpp console/*.h sales/*.cpp sales/*.h reports/*.cpp reports/*.h config/*.cpp config/*.h \
    service/*.cpp service/*.h cli/*.cpp cli/*.h 2>/dev/null | grep -v '_window\.\(cpp\|h\)$' | sort -u)

xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=tx --keyword=txf --keyword=txn:1,2 \
    --keyword=txMark --no-location --no-wrap --sort-output -o "$work/core.pot" "${core[@]}"
touch "$work/core.pot"

if [ "$check" = 1 ]; then
    cp i18n/kasmon_uk.ts "$work/windows.ts"
    "$lupdate" -silent -I "$PWD" -locations none -no-obsolete -source-language ru_RU -target-language uk_UA \
        "${windows[@]}" -ts "$work/windows.ts" >/dev/null 2>&1
    missing=0
    # Texts lupdate added (unfinished, with no translation yet) that the committed file does not have.
    if ! cmp -s "$work/windows.ts" i18n/kasmon_uk.ts; then
        echo "i18n/kasmon_uk.ts is not up to date with the windows' sources (run i18n/update.sh):"
        diff <(grep -o '<source>.*</source>' i18n/kasmon_uk.ts | sort -u) \
             <(grep -o '<source>.*</source>' "$work/windows.ts" | sort -u) | grep '^[<>]' | head -40 || true
        missing=1
    fi
    if ! msgcmp --use-untranslated "i18n/kasmon_uk.po" "$work/core.pot" 2>"$work/cmp.txt"; then
        echo "i18n/kasmon_uk.po lacks texts of the core's sources (run i18n/update.sh):"
        head -40 "$work/cmp.txt"
        missing=1
    fi
    exit "$missing"
fi

"$lupdate" -silent -I "$PWD" -locations none -no-obsolete -source-language ru_RU -target-language uk_UA \
    "${windows[@]}" -ts i18n/kasmon_uk.ts 2>&1 | grep -v 'Ignoring definition of undeclared qualified class' || true
msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-location --no-wrap --sort-output \
    i18n/kasmon_uk.po "$work/core.pot"
msgattrib --no-obsolete --no-wrap --sort-output -o i18n/kasmon_uk.po i18n/kasmon_uk.po
echo "untranslated: windows $(grep -c 'type="unfinished"' i18n/kasmon_uk.ts || true), core $(msgattrib --untranslated --no-wrap i18n/kasmon_uk.po | grep -c '^msgid ' || true)"
