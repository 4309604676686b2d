#!/usr/bin/env bash
# Each script here is faulty on purpose. The runner must exit non-zero and print every line that the
# script's "# wants:" comments name.
set -u
runner=$1
cd "$(dirname "$0")"
status=0
for script in *.scn; do
    output=$("$runner" "$script" 2>&1)
    code=$?
    if [ "$code" -eq 0 ]; then
        echo "$script: the runner exited 0"
        status=1
    fi
    while IFS= read -r want; do
        if ! grep -qxF -- "$want" <<<"$output"; then
            printf '%s: wanted the line\n  %s\nbut the runner printed\n%s\n' "$script" "$want" "$output"
            status=1
        fi
    done < <(sed -n 's/^# wants: //p' "$script")
done
exit $status
