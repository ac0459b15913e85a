#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each briefly; any finding fails. Usage: run_fuzz.sh SOURCE_DIR BUILD_DIR [RUNS]
set -euo pipefail
src=$1
out=$2
runs=${3:-200000}
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I"$src")
clang++ "${flags[@]}" "$src/fuzz/transfer_fields_fuzz.cpp" "$src/service/transfer_fields.cpp" \
    -o "$out/transfer_fields_fuzz"
mkdir -p "$out/corpus"
printf '50;%s;' "$(printf 'AB%.0s' $(seq 50))" > "$out/corpus/block"
printf '0;A\\JB;' > "$out/corpus/packet"
"$out/transfer_fields_fuzz" -runs="$runs" -max_len=256 -seed=1 "$out/corpus" 2>&1 | tail -n 3
