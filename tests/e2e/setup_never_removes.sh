#!/usr/bin/env bash
# tools/setup.sh never removes a package: where apt would remove one to install what is missing (a
# package that conflicts), it refuses, says which, and installs nothing; otherwise it installs, told
# never to remove. apt-get and dpkg-query are stand-ins here that record what they were asked.
set -u
setup=$(dirname "$0")/../../tools/setup.sh
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/dpkg-query" <<'FAKE'
#!/bin/sh
exit 1
FAKE
cat >"$fake/apt-get" <<'FAKE'
#!/bin/sh
echo "$*" >>"$FAKE_LOG"
case " $* " in
    *" -s "*) echo "Inst pulseaudio (16.1)"; [ -n "$FAKE_REMOVES" ] && echo "Remv $FAKE_REMOVES [43.9]" ;;
esac
exit 0
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$fake/sudo"
chmod +x "$fake"/*
status=0

# name, what apt would remove, setup's expected status, whether anything may be installed
while read -r name removes expected installs; do
    [ "$removes" = - ] && removes=
    log=$fake/$name.log
    : >"$log"
    PATH=$fake:$PATH FAKE_LOG=$log FAKE_REMOVES=$removes VARNOCK_SOUND_SERVERS=pulseaudio \
        "$setup" tests >"$fake/$name.out" 2>&1
    got=$?
    installed=$(grep -v -- ' -s ' "$log" | grep -c '^install')
    echo "$name: status $got; said: $(grep '^setup: refusing' "$fake/$name.out"); apt asked: $(tr '\n' '|' <"$log")"
    [ "$got" = "$expected" ] || { echo "$name: expected status $expected"; status=1; }
    if [ "$installs" = no ]; then
        [ "$installed" -eq 0 ] || { echo "$name: it installed all the same"; status=1; }
        grep -q "^setup: refusing to install .*: apt would remove $removes (they conflict)" "$fake/$name.out" ||
            { echo "$name: it did not say what conflicts"; status=1; }
    else
        grep -v -- ' -s ' "$log" | grep '^install' | grep -q -- '--no-remove' ||
            { echo "$name: it installed without --no-remove"; status=1; }
    fi
done <<'TABLE'
conflict gnome-core 1 no
no-conflict - 0 yes
TABLE
exit $status
