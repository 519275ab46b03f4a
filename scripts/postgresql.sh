# A throw-away PostgreSQL cluster for the server's tests and bench, sourced by ./check and scripts/server-bench.
#   start_postgresql   makes one in a temporary folder, reachable on a Unix socket there alone, and exports its
#                      address as DOVRASK_TEST_POSTGRESQL; it is stopped and deleted when the shell ends.
# The cluster never runs as root: under root it runs as the system's postgres user.

start_postgresql() {
    local bin
    bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
        echo "PostgreSQL is not installed: the server's tests run on SQLite alone" >&2
        return 1
    fi
    postgresql_folder=$(mktemp -d "${TMPDIR:-/tmp}/dovrask-postgresql.XXXXXX")
    postgresql_as=()
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres: "$postgresql_folder"
        postgresql_as=(runuser -u postgres --)
    fi
    postgresql_ctl="$bin/pg_ctl"
    trap stop_postgresql EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP

    "${postgresql_as[@]}" "$bin/initdb" --pgdata "$postgresql_folder/data" --username dovrask --auth trust \
        --encoding UTF8 --locale C --no-sync >"$postgresql_folder/initdb.log" 2>&1 || {
        cat "$postgresql_folder/initdb.log" >&2
        return 1
    }
    # No TCP port at all: only whoever can reach the folder can reach the cluster.
    "${postgresql_as[@]}" "$postgresql_ctl" --pgdata "$postgresql_folder/data" --log "$postgresql_folder/server.log" \
        --wait --silent start \
        --options "-c listen_addresses='' -k $postgresql_folder -c max_connections=300 -c shared_buffers=128MB" || {
        cat "$postgresql_folder/server.log" >&2
        return 1
    }
    export DOVRASK_TEST_POSTGRESQL="postgresql:///postgres?host=$postgresql_folder&user=dovrask"
}

stop_postgresql() {
    [ -n "${postgresql_folder:-}" ] || return 0
    "${postgresql_as[@]}" "$postgresql_ctl" --pgdata "$postgresql_folder/data" --mode immediate --silent stop \
        >/dev/null 2>&1 || true
    rm -rf "$postgresql_folder"
    postgresql_folder=
    unset DOVRASK_TEST_POSTGRESQL
}
