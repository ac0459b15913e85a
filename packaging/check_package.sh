#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary folder and checks what it carries:
# the three programs run from there, the desktop entry validates, the manual pages render, the udev rule
# parses, and (when run as root) kasmon-cli works on a simulated registrar from an unprivileged account.
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
sim_pid=""
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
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

desktop="$root/usr/share/applications/kasmon.desktop"
desktop-file-validate "$desktop" || fail "desktop entry"
grep -q '^Name\[ru\]=' "$desktop" && grep -q '^Name\[uk\]=' "$desktop" || fail "desktop entry lacks the Russian or Ukrainian name"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/kasmon.svg" ] || fail "scalable icon"
for s in 16 32 48 64 128 256; do
    f="$root/usr/share/icons/hicolor/${s}x${s}/apps/kasmon.png"
    [ -f "$f" ] || fail "icon $s"
    # The PNG header's width and height.
    [ "$(od -An -tx1 -j16 -N8 "$f" | tr -d ' \n')" = "$(printf '%08x%08x' "$s" "$s")" ] || fail "icon $s has another size"
done

for page in kasmon-cli kasmon-sim; do
    f="$root/usr/share/man/man1/$page.1.gz"
    [ -f "$f" ] || f="$root/usr/share/man/man1/$page.1"
    [ -f "$f" ] || fail "manual page $page"
    text=$(MANWIDTH=100 man -l "$f" 2>"$tmp/man.err") || fail "man -l $page"
    [ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "man -l $page warned"; }
    for section in NAME SYNOPSIS "EXIT STATUS" EXAMPLES; do
        grep -q "^$section" <<<"$text" || fail "$page lacks $section"
    done
done
# Every subcommand the program knows appears in its page.
cli_text=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/kasmon-cli.1"* 2>/dev/null)
while read -r cmd; do
    grep -q -- "$cmd" <<<"$cli_text" || fail "kasmon-cli page lacks $cmd"
done < <("$root/usr/bin/kasmon-cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')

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
echo "package check passed"
