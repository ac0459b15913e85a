#!/usr/bin/env bash
# A syntax check of a udev rules file for systems whose udevadm has no "verify": every line is a comment, blank,
# or comma-separated KEY[{ATTR}] OP "VALUE" pairs with keys and operators udev knows; at least one assignment.
set -euo pipefail
status=0
n=0
while IFS= read -r line || [ -n "$line" ]; do
    n=$((n + 1))
    [[ "$line" =~ ^[[:space:]]*(#.*)?$ ]] && continue
    rest="$line"
    assigns=0
    while [ -n "$rest" ]; do
        if [[ "$rest" =~ ^[[:space:]]*(ACTION|DEVPATH|KERNEL|KERNELS|NAME|SYMLINK|SUBSYSTEM|SUBSYSTEMS|DRIVER|DRIVERS|ATTR\{[^}]+\}|ATTRS\{[^}]+\}|SYSCTL\{[^}]+\}|ENV\{[^}]+\}|TAG|TAGS|TEST(\{[0-7]+\})?|PROGRAM|RESULT|OWNER|GROUP|MODE|OPTIONS|RUN(\{[a-z]+\})?|IMPORT\{[a-z]+\}|LABEL|GOTO)[[:space:]]*(==|!=|\+=|-=|:=|=)[[:space:]]*\"([^\"\\]|\\.)*\"[[:space:]]*(,|$)(.*)$ ]]; then
            case "${BASH_REMATCH[4]}" in ==|!=) ;; *) assigns=$((assigns + 1)) ;; esac
            rest="${BASH_REMATCH[7]}"
            [[ "$rest" =~ ^[[:space:]]*$ ]] && rest=""
        else
            echo "line $n: cannot parse: $rest" >&2
            status=1
            break
        fi
    done
    [ "$status" -eq 0 ] && [ "$assigns" -eq 0 ] && { echo "line $n: no assignment" >&2; status=1; }
done <"$1"
exit $status
