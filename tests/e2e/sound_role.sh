#!/usr/bin/env bash
# The alarm's stream says what it is to the sound server, which desktops route, duck and set volumes
# by: its role, its name, and the program's name, id and icon.
set -u
sound_check=$1
here=$(dirname "$0")
keep_going=1
. "$here/../../tools/session/session.sh"
start_sound_server
short_sound
"$sound_check" "$work_dir/short" --ring 3 >"$work_dir/check.log" 2>&1 &
checker=$!
until_true 3 sh -c 'pactl list sink-inputs | grep -q application.name' || fail "no stream reached the server"
pactl list sink-inputs >"$work_dir/streams.txt"
wait "$checker"
# property, value
while read -r property value; do
    grep -qxF "		$property = \"$value\"" "$work_dir/streams.txt" ||
        fail "the stream has no $property \"$value\": $(grep -F "$property" "$work_dir/streams.txt")"
done <<'TABLE'
media.role alarm
media.name Alarm
application.name Varnock
application.id io.github.varnock.Varnock
application.icon_name io.github.varnock.Varnock
TABLE
echo "the stream's properties: $(grep -E 'media\.(role|name)|application\.(name|id|icon_name)' "$work_dir/streams.txt" | tr -d '\t' | tr '\n' '|')"
