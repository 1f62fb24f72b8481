#!/bin/sh
# Runs inside a private dbus-run-session: starts gnome-keyring's Secret Service unlocked with
# the throwaway password in <dir>/password, waits until it owns its bus name, then records
# the daemon's process id and the bus address (the test waits for <dir>/bus). When the daemon
# ends while <dir>/restart exists, a new daemon starts on the same bus (over the same
# keyring) and <dir>/restarted names its process id; otherwise the script ends, and
# dbus-run-session with it. Started by tests/support/keyring_session.h.
set -e
dir=$1

start_daemon() {
  gnome-keyring-daemon --foreground --unlock --components=secrets <"$dir/password" &
  keyring=$!
  echo "$keyring" >"$dir/keyring.pid"
  i=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
      grep -q 'boolean true'; do
    i=$((i + 1))
    if [ "$i" -gt 500 ] || ! kill -0 "$keyring" 2>/dev/null; then
      kill "$keyring" 2>/dev/null || true
      exit 1
    fi
    sleep 0.02
  done
}

start_daemon
printf '%s\n' "$DBUS_SESSION_BUS_ADDRESS" >"$dir/bus.tmp"
mv "$dir/bus.tmp" "$dir/bus"
while :; do
  wait "$keyring" || true
  [ -e "$dir/restart" ] || break
  rm -f "$dir/restart"
  start_daemon
  echo "$keyring" >"$dir/restarted.tmp"
  mv "$dir/restarted.tmp" "$dir/restarted"
done
