#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary folder and checks what it carries:
# the three programs run from there, the desktop entry and the AppStream metadata validate, the manual pages,
# English and Ukrainian, render and name every option, the udev rule parses, and lintian finds no error and no
# warning left without its reason. When run as root, kasmon-cli works on a simulated registrar from an
# unprivileged account, and the package is installed with apt as a user would, its programs run from /usr/bin,
# man finds their pages in both languages, and it is purged without a trace.
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
sim_pid=""
# One install check at a time on a machine. The lock file says "installed" while a check has the package
# installed, so that the next check purges what a check cut short (killed by a timeout) left behind.
install_lock=/run/lock/kasmon-package-check
installed_here=0
purge_package() {
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -o DPkg::Lock::Timeout=300 kasmon >"$tmp/purge.log" 2>&1 \
        || { cat "$tmp/purge.log" >&2; return 1; }
    : >"$install_lock"
}
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    if [ "$installed_here" -eq 1 ]; then purge_package || echo "the package could not be purged" >&2; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$tmp"/out/kasmon_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt widgets library: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' || fail "Depends lacks Qt's translations: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Recommends | grep -q 'libusb-0.1-4' || fail "libusb-0.1-4 is not recommended"
root="$tmp/root"
dpkg-deb -x "$deb" "$root"

for p in kasmon kasmon-cli kasmon-sim; do
    [ -x "$root/usr/bin/$p" ] || fail "$p missing"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$p" --version) || fail "$p --version"
    [[ "$out" == "$p "[0-9]* ]] || fail "$p --version printed '$out'"
    "$root/usr/bin/$p" --help >/dev/null || fail "$p --help"
done

for f in copyright changelog.gz; do
    [ -f "$root/usr/share/doc/kasmon/$f" ] || fail "usr/share/doc/kasmon/$f missing"
done

# The AppStream metadata, named after its id, as is the desktop entry it launches.
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml) || fail "AppStream metadata missing"
app_id=$(sed -n 's|^ *<id>\(.*\)</id>$|\1|p' "$metainfo")
[ "$(basename "$metainfo")" = "$app_id.metainfo.xml" ] || fail "$(basename "$metainfo") is not named after its id $app_id"
[[ "$app_id" =~ ^[a-z0-9]+(\.[a-z0-9]+){2,}$ ]] || fail "AppStream id $app_id is not in reverse-DNS form"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "the metadata does not launch $app_id.desktop"
for tag in name summary; do
    for lang in ru uk; do
        grep -q "<$tag xml:lang=\"$lang\">" "$metainfo" || fail "the metadata lacks the $lang $tag"
    done
done
for p in kasmon kasmon-cli kasmon-sim; do
    grep -q "<binary>$p</binary>" "$metainfo" || fail "the metadata does not provide $p"
done
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 || { cat "$tmp/appstream.log" >&2; fail "appstreamcli validate"; }
else
    echo "appstreamcli is not installed: the AppStream metadata is not validated"
fi

desktop="$root/usr/share/applications/$app_id.desktop"
[ -f "$desktop" ] || fail "desktop entry $app_id.desktop missing"
desktop-file-validate "$desktop" || fail "desktop entry"
grep -q '^Name\[ru\]=' "$desktop" && grep -q '^Name\[uk\]=' "$desktop" || fail "desktop entry lacks the Russian or Ukrainian name"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/kasmon.svg" ] || fail "scalable icon"
for s in 16 32 48 64 128 256; do
    f="$root/usr/share/icons/hicolor/${s}x${s}/apps/kasmon.png"
    [ -f "$f" ] || fail "icon $s"
    # The PNG header's width and height.
    [ "$(od -An -tx1 -j16 -N8 "$f" | tr -d ' \n')" = "$(printf '%08x%08x' "$s" "$s")" ] || fail "icon $s has another size"
done

# The three manual pages under usr/share/man/DIR: each compressed, rendered by man without a warning, holding
# the section HEADINGs (in the page's language) and a NAME line that man's index reads, and naming every option
# of its program's --help, and for kasmon-cli every subcommand, as the program prints them in LANGUAGE (none:
# its default).
#   check_pages DIR LANGUAGE HEADING...
check_pages() {
    local dir=$1 language=$2
    shift 2
    local help=(--help) page f text source_text heading option cmd
    [ -z "$language" ] || help=(--language "$language" --help)
    for page in kasmon kasmon-cli kasmon-sim; do
        f="$root/usr/share/man/$dir/$page.1.gz"
        [ -f "$f" ] || fail "manual page $dir/$page.1.gz"
        gzip -t "$f" 2>/dev/null || fail "$dir/$page.1.gz is not compressed with gzip"
        text=$(LC_ALL=C.UTF-8 MANWIDTH=100 man -l "$f" 2>"$tmp/man.err") || fail "man -l $dir/$page"
        [ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "man -l $dir/$page warned"; }
        for heading in "$@"; do
            grep -q "^$heading" <<<"$text" || fail "$dir/$page lacks $heading"
        done
        # The whatis entry apropos and man -k show, read from the NAME section whatever its heading's language.
        lexgrog "$f" | grep -q -- ": \"$page - ." || fail "$dir/$page has no whatis entry: $(lexgrog "$f")"
        # Every option the program knows appears in its page (read in the page's source, where no line break
        # can split a name).
        source_text=$(zcat "$f" | sed 's/\\-/-/g')
        while read -r option; do
            grep -q -- "$option\\b" <<<"$source_text" || fail "$dir/$page page lacks $option"
        done < <("$root/usr/bin/$page" "${help[@]}" | grep -o -- '--[a-z][a-z-]*' | sort -u)
    done
    # Every subcommand kasmon-cli knows appears in its page.
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/$dir/kasmon-cli.1.gz" 2>/dev/null)
    while read -r cmd; do
        grep -q -- "$cmd" <<<"$text" || fail "$dir/kasmon-cli page lacks $cmd"
    done < <("$root/usr/bin/kasmon-cli" "${help[@]}" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
}
check_pages man1 "" NAME SYNOPSIS "EXIT STATUS" EXAMPLES
check_pages uk/man1 uk НАЗВА "КОРОТКИЙ ОПИС" "КОД ЗАВЕРШЕННЯ" ПРИКЛАДИ

# Debian's own judge: no error, and a warning only where the override file keeps it with its reason (the
# comment line above it), two at most.
if command -v lintian >/dev/null; then
    lintian --no-override --fail-on none "$deb" 2>&1 | grep -v '^running with root privileges' >"$tmp/lintian.log" || true
    if grep -q '^E: ' "$tmp/lintian.log"; then
        grep '^E: ' "$tmp/lintian.log" >&2
        fail "lintian found errors"
    fi
    overrides="$root/usr/share/lintian/overrides/kasmon"
    warnings=$(grep -c '^W: ' "$tmp/lintian.log" || true)
    [ "$warnings" -le 2 ] || { grep '^W: ' "$tmp/lintian.log" >&2; fail "lintian found $warnings warnings (two at most)"; }
    while read -r tag; do
        [ -f "$overrides" ] && awk -v tag="$tag" '
            $0 !~ /^#/ && ($1 == tag || $2 == tag) && previous ~ /^#/ { found = 1 }
            { previous = $0 }
            END { exit !found }' "$overrides" \
            || fail "lintian warning $tag has no override with its reason"
    done < <(sed -n 's/^W: [^ ]* \([^ ]*\).*/\1/p' "$tmp/lintian.log" | sort -u)
    echo "lintian: no errors; warnings, each kept with its reason: $warnings"
else
    echo "lintian is not installed: the package is not judged by it"
fi

rule="$root/usr/lib/udev/rules.d/60-kasmon.rules"
[ -f "$rule" ] || fail "udev rule"
if udevadm verify --help >/dev/null 2>&1; then
    udevadm verify "$rule" || fail "udevadm verify"
else
    bash "$(dirname "$0")/check_udev_rule.sh" "$rule" || fail "udev rule syntax"
fi

# From an unprivileged account in the dialout group: kasmon-cli on a simulated registrar, twice in a row.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    dialout=$(getent group dialout | cut -d: -f3)
    mkdir -p "$tmp/user" && chown 4242:"$dialout" "$tmp/user" && chmod 755 "$tmp"
    "$root/usr/bin/kasmon-sim" --link "$tmp/user/ttyKASMON" >"$tmp/sim.out" 2>&1 &
    sim_pid=$!
    for _ in $(seq 100); do [ -e "$tmp/user/ttyKASMON" ] && break; sleep 0.05; done
    # A pseudo-terminal is the user's own on a real system; here it is handed to the dialout group as the
    # udev rule does with the registrar's virtual port.
    pty=$(readlink -f "$tmp/user/ttyKASMON")
    chgrp dialout "$pty" && chmod 660 "$pty"
    for run in 1 2; do
        (cd "$tmp/user" && setpriv --reuid=4242 --regid="$dialout" --clear-groups --reset-env \
            "$root/usr/bin/kasmon-cli" --port "$tmp/user/ttyKASMON" identify) >"$tmp/id.$run" 2>&1 \
            || { cat "$tmp/id.$run" >&2; fail "kasmon-cli as an unprivileged user, run $run"; }
    done
    echo "unprivileged kasmon-cli: two runs identified the registrar"
fi

# As a user would: installed with apt, the programs run from /usr/bin, the pages found by man, and purged
# leaving none of its files. A kasmon installed on this machine by its user is left alone.
if [ "$(id -u)" -eq 0 ]; then
    exec 9>>"$install_lock"
    flock -w 300 9 || fail "another package check holds $install_lock"
    if [ "$(cat "$install_lock")" = installed ]; then
        echo "purging the package an interrupted check left installed"
        purge_package || fail "purging the package left by an interrupted check"
    fi
    if dpkg-query -W -f='${Status}' kasmon 2>/dev/null | grep -q ' installed$'; then
        echo "kasmon is installed on this machine: the install and purge check is skipped"
    else
        echo installed >"$install_lock"
        installed_here=1
        DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=300 "$deb" >"$tmp/install.log" 2>&1 \
            || { cat "$tmp/install.log" >&2; fail "apt-get install $(basename "$deb")"; }
        version=$(dpkg-deb -f "$deb" Version)
        for p in kasmon kasmon-cli kasmon-sim; do
            out=$(env -u DISPLAY -u WAYLAND_DISPLAY "/usr/bin/$p" --version) || fail "installed $p --version"
            [[ "$out" == "$p $version"* ]] || fail "installed $p --version printed '$out'"
            [ "$(man -w "$p")" = "/usr/share/man/man1/$p.1.gz" ] || fail "man does not find the page of $p"
            [ "$(man -L uk -w "$p")" = "/usr/share/man/uk/man1/$p.1.gz" ] || fail "man -L uk does not find the Ukrainian page of $p"
        done
        dpkg-query -L kasmon >"$tmp/files"
        purge_package || fail "apt-get purge kasmon"
        installed_here=0
        status=$(dpkg-query -W -f='${Status}' kasmon 2>/dev/null || true)
        [ -z "$status" ] || [[ "$status" == *not-installed ]] || fail "after the purge kasmon is '$status'"
        while read -r f; do
            if [ -L "$f" ] || { [ -e "$f" ] && [ ! -d "$f" ]; }; then fail "$f is left after the purge"; fi
        done <"$tmp/files"
        [ ! -e /usr/share/doc/kasmon ] || fail "/usr/share/doc/kasmon is left after the purge"
        echo "installed with apt-get: the three programs ran from /usr/bin; purged without a trace"
    fi
fi
echo "package check passed"
