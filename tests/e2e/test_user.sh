#!/usr/bin/env bash
# tests/e2e/test_user.sh add|remove: the unprivileged user varnock-e2e, as whom the tests that must
# not run as root (sway, the desktops, a player refused a higher priority) run when root runs them.
# "add" makes the user if missing, named in its comment as the tests' own; "remove" takes that user
# away again with its home, once none of its processes is left, and leaves a user of that name alone
# that the tests did not make. CTest adds it before those tests and removes it after the last; a
# script run by hand adds it and leaves it. For anyone but root, neither does anything.
set -u
user=varnock-e2e
comment="Varnock desktop tests"
[ "$(id -u)" -eq 0 ] || exit 0
exists() { id "$user" >/dev/null 2>&1; }
case ${1:-} in
add)
    # Tests that run side by side may make it at once: one of them does.
    exists || useradd --create-home --comment "$comment" "$user" >/dev/null 2>&1 || exists ||
        { echo "cannot make the user $user"; exit 1; }
    ;;
remove)
    exists || exit 0
    if [ "$(getent passwd "$user" | cut -d: -f5)" != "$comment" ]; then
        echo "$user was not made by the tests: it stays"
        exit 0
    fi
    for _ in $(seq 100); do
        pgrep -u "$user" >/dev/null || break
        sleep 0.1
    done
    if pgrep -u "$user" >/dev/null; then
        echo "$user still runs these processes, so it stays:"
        ps -o pid,args -u "$user"
        exit 1
    fi
    userdel --remove "$user" 2>&1 | grep -v 'mail spool' || true
    ! exists || { echo "cannot remove the user $user"; exit 1; }
    ;;
*)
    echo "usage: $0 add|remove" >&2
    exit 2
    ;;
esac
