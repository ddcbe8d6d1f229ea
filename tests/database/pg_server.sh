#!/usr/bin/env bash
# Starts or stops a private PostgreSQL server for the database tests:
#   pg_server.sh start DIR   initdb in DIR, a server on 127.0.0.1 at a free port; writes DIR/server.env
#   pg_server.sh stop DIR    stops it and removes DIR
# Without the server programs it writes DIR/skip with the reason and succeeds, so the tests
# that need the server skip with that message.
set -euo pipefail
action="$1"
dir="$2"
user=tarvok
# The password holds ";" and "}" on purpose: connection strings must quote them.
password='Se;cr}et=1'

bindir=""
for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then bindir="$d"; break; fi
done

as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
start)
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ -z "$bindir" ]; then
        echo "PostgreSQL server programs (initdb, pg_ctl) are not installed" > "$dir/skip"
        exit 0
    fi
    chmod 755 "$dir"
    printf '%s\n' "$password" > "$dir/pwfile"
    if [ "$(id -u)" -eq 0 ]; then chown -R postgres "$dir"; fi
    as_owner "$bindir/initdb" -D "$dir/data" -U "$user" --auth=scram-sha-256 --pwfile="$dir/pwfile" \
        --encoding=UTF8 --locale=C.UTF-8 > "$dir/initdb.log" 2>&1
    port=""
    for _ in $(seq 1 60); do
        candidate=$(( 20000 + RANDOM % 30000 ))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then port=$candidate; break; fi
    done
    [ -n "$port" ] || { echo "no free port found" >&2; exit 1; }
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start > /dev/null
    {
        echo "PORT=$port"
        echo "USER=$user"
        echo "PASSWORD=$password"
        echo "BINDIR=$bindir"
        echo "DATA=$dir/data"
    } > "$dir/server.env"
    chmod 644 "$dir/server.env"
    ;;
stop)
    if [ -n "$bindir" ] && [ -d "$dir/data" ]; then
        as_owner "$bindir/pg_ctl" -D "$dir/data" -m "${3:-fast}" -w stop > /dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
kill)
    # Stops the server at once, as a crash or a cut cable would, and keeps its folder.
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop > /dev/null 2>&1
    ;;
*)
    echo "usage: $0 start|stop|kill DIR" >&2
    exit 2
    ;;
esac
