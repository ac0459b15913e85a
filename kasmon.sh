#!/usr/bin/env bash
# Kasmon's front door.
#   ./kasmon.sh        build, start the simulated registrar on a pseudo-terminal and talk to it
#   ./kasmon.sh test   build and run every test
#   ./kasmon.sh test --sanitize   the same in a tree built with AddressSanitizer and UBSan
#   ./kasmon.sh package   build the Debian package into build/ and check it
#   ./kasmon.sh fuzz [SECONDS]   build the fuzz targets with clang and run each (60 s by default)
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
build="$root/build"
run="$root/run"
link="$run/ttyKASMON"
terminal="$run/ttyTERMINAL"

packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev locales
          qt6-base-dev qt6-translations-l10n qt6-l10n-tools gettext libgl-dev fonts-dejavu-core nlohmann-json3-dev
          libudev-dev libusb-0.1-4 umockdev libumockdev-dev libcpp-httplib-dev)
# The fuzz targets: clang with libFuzzer and the sanitizers.
packages+=(clang libclang-rt-dev)
# The Debian package and its check.
packages+=(dpkg-dev file desktop-file-utils man-db lintian appstream)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "kasmon: installing ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

# Number formatting is tested under a Ukrainian locale, whose decimal separator is ','.
ensure_test_locale() {
    locale -a 2>/dev/null | grep -qi '^uk_UA\.utf-\?8$' && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo sed -i 's/^# *\(uk_UA.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^uk_UA.UTF-8 UTF-8' /etc/locale.gen || echo 'uk_UA.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
}

build_all() {
    # The product is built with warnings as errors, so that a warning cannot pass unseen.
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKASMON_WERROR=ON >/dev/null
    cmake --build "$build" -j"$(nproc)"
}

# The same tree built with AddressSanitizer and UndefinedBehaviorSanitizer, beside the normal one.
build_sanitized() {
    cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKASMON_WERROR=ON \
        -DKASMON_SANITIZE=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
    cmake --build "$root/build-sanitize" -j"$(nproc)"
}

# Any finding stops the program that made it, and so fails its test. Leaks are checked; the
# suppressions file names the system libraries' own leaks, each with its reason. The fake USB
# library carries its own hidden copy of the simulator, which the ODR check would take for a
# second definition; umockdev's preload library comes before the sanitizer's runtime.
sanitizer_environment() {
    export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_odr_violation=0:verify_asan_link_order=0"
    export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}

start_simulator() {
    mkdir -p "$run"
    "$build/kasmon-sim" --link "$link" --terminal "$terminal" >"$run/sim.out" 2>&1 &
    sim_pid=$!
    trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do [ -e "$link" ] && break; sleep 0.05; done
    head -n1 "$run/sim.out" || true
}

# Without a display: identify the simulated registrar and print an X report over the serial link.
run_headless() {
    start_simulator
    echo "--- identify"
    (cd "$run" && "$build/kasmon-cli" --port "$link" --log kasmon.log identify)
    echo "--- X report (command A1)"
    (cd "$run" && "$build/kasmon-cli" --port "$link" --log kasmon.log send A1 "418263;1;")
    echo "--- a receipt paid by card through the simulated bank terminal ($terminal)"
    (cd "$run" && for step in "24 418263;101;Tea;12.50;1;1;" "63 418263;1;1;0;" "64 418263;101;1.000;12.50;"; do
        "$build/kasmon-cli" --port "$link" --log kasmon.log send "${step%% *}" "${step#* }" >/dev/null
    done
    "$build/kasmon-cli" --port "$link" --log kasmon.log card-payment --terminal "$terminal" --type 1 --amount 12.50
    "$build/kasmon-cli" --port "$link" --log kasmon.log close-receipt)
    echo "--- exchange log: $run/kasmon.log"
}

# With a display: Kasmon in the run folder, whose dovevo.ini preselects the simulator's port.
run_application() {
    start_simulator
    if [ ! -f "$run/dovevo.ini" ]; then
        printf '[CountryMode]\r\nCountry code=0\r\n\r\n[Fiscal Printer]\r\nExtendedTax=1\r\nsmallform=0\r\n\r\n[LogFile]\r\nLog=1\r\nLogName=kasmon.log\r\n\r\n[Communication]\r\nPort=%s\r\nSpeed=115200\r\nTerminal=1\r\n\r\n[Priority]\r\nPORT=%s\r\nElJournal=\xCA\xD1\xC5\xD4\r\n' "$link" "$terminal" >"$run/dovevo.ini"
    else
        # A run folder of an earlier version named the terminal as a device of /dev.
        sed -i "s|^PORT=ttyTERMINAL\r\$|PORT=$terminal\r|" "$run/dovevo.ini"
    fi
    echo "Kasmon is starting; press \"Подключить\" to connect to the simulated registrar on $link"
    (cd "$run" && "$build/kasmon")
}

# Builds every fuzz/NAME_fuzz.cpp with clang under libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for the given seconds, starting from its
# seed corpus (fuzz/corpus/NAME/, left as it is; what the run learns stays in build-fuzz/corpus/).
# An input that crashes a target, breaks one of its checks or hangs it is kept under fuzz/crashes/.
run_fuzz() {
    local seconds=$1
    local fuzz_build="$root/build-fuzz"
    local crashes="$root/fuzz/crashes"
    # Another compiler warns of other things: its warnings are shown, not made errors.
    cmake -S "$root" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKASMON_FUZZ=ON -DKASMON_WERROR=OFF \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$fuzz_build" -j"$(nproc)" --target kasmon_fuzzers
    mkdir -p "$crashes"
    local failed=0 source name corpus log status
    for source in "$root"/fuzz/*_fuzz.cpp; do
        name=$(basename "$source" _fuzz.cpp)
        corpus="$fuzz_build/corpus/$name"
        log="$fuzz_build/$name.log"
        mkdir -p "$corpus"
        status=0
        (cd "$fuzz_build" && "./kasmon_fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
            -max_len=4096 -print_final_stats=1 -artifact_prefix="$crashes/$name-" \
            "$corpus" "$root/fuzz/corpus/$name") >"$log" 2>&1 || status=$?
        local runs
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
        if [ "$status" -eq 0 ]; then
            printf '%-18s ok: %s runs in %s s, corpus %s inputs\n' "$name" "${runs:-?}" "$seconds" \
                "$(find "$corpus" "$root/fuzz/corpus/$name" -type f | wc -l)"
        else
            failed=1
            printf '%-18s FAILED: %s (input %s; log %s)\n' "$name" \
                "$(grep -m1 -oE 'runtime error: .{0,60}|ERROR: [A-Za-z]+: [a-z -]+' "$log" || echo "exit $status")" \
                "$(sed -n 's/.*Test unit written to //p' "$log" | tail -n1)" "$log"
        fi
    done
    return "$failed"
}

case "${1:-}" in
    test)
        install_missing
        ensure_test_locale
        if [ "${2:-}" = "--sanitize" ]; then
            # The environment comes first: the build lists the tests by running them.
            sanitizer_environment
            build_sanitized
            # The package check builds the release package from the normal tree: not repeated here.
            cd "$root/build-sanitize" && ctest --output-on-failure -j"$(nproc)" -LE package
        else
            build_all
            cd "$build" && ctest --output-on-failure -j"$(nproc)"
        fi
        ;;
    "")
        install_missing
        build_all
        if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            run_application
        else
            echo "No display: running a headless session against the simulated registrar."
            run_headless
        fi
        ;;
    package)
        install_missing
        build_all
        (cd "$build" && cpack -G DEB)
        bash "$root/packaging/check_package.sh" "$build"
        echo "The package: $(ls "$build"/kasmon_*.deb); install it with: sudo apt install $(ls "$build"/kasmon_*.deb)"
        ;;
    fuzz)
        seconds=${2:-60}
        case "$seconds" in ''|*[!0-9]*|0) echo "usage: ./kasmon.sh fuzz [SECONDS]" >&2; exit 2 ;; esac
        install_missing
        run_fuzz "$seconds"
        ;;
    *)
        echo "usage: ./kasmon.sh [test|package|fuzz [SECONDS]]" >&2
        exit 2
        ;;
esac
