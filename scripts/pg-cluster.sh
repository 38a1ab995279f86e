#!/usr/bin/env bash
# A private PostgreSQL 15 cluster for the tests: its own data folder, a Unix socket in that folder
# and a port nobody else uses, reachable only from this machine.
#   scripts/pg-cluster.sh start DIR   initialises DIR on first use, starts the server and prints the
#                                     connection string the tests take (KALVO_TEST_POSTGRES)
#   scripts/pg-cluster.sh stop DIR
# Roles: kalvo (login, may create databases, the tests' owner), the demo users consulta, operador
# and faturamento, all members of kalvo_user, the role the library switches to; visitante, a login
# outside kalvo_user, as a plant's new login is before the administrator grants it.
set -euo pipefail

action=${1:?start or stop}
dir=$(realpath -m "${2:?data folder}")
port=${KALVO_TEST_PG_PORT:-54329}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n1)
[[ -x "$bin/pg_ctl" ]] || { echo "PostgreSQL server programs not found (package postgresql)" >&2; exit 1; }

# The server refuses to run as root: run it as the postgres system user when we are root.
as_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
start)
  if [[ ! -f "$dir/PG_VERSION" ]]; then
    mkdir -p "$dir"
    [[ $(id -u) -eq 0 ]] && chown postgres:postgres "$dir"
    as_owner "$bin/initdb" -D "$dir" -U postgres --auth=trust --encoding=UTF8 --locale=C.UTF-8 >/dev/null
    cat >>"$dir/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
port = $port
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
CONF
    fresh=1
  fi
  if ! as_owner "$bin/pg_ctl" -D "$dir" status >/dev/null 2>&1; then
    as_owner "$bin/pg_ctl" -D "$dir" -l "$dir/server.log" -w start >/dev/null
  fi
  if [[ ${fresh:-0} == 1 ]]; then
    as_owner "$bin/psql" -X -q -h "$dir" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 <<'SQL'
CREATE ROLE kalvo_user NOLOGIN;
CREATE ROLE kalvo LOGIN CREATEDB IN ROLE kalvo_user;
CREATE ROLE consulta LOGIN IN ROLE kalvo_user;
CREATE ROLE operador LOGIN IN ROLE kalvo_user;
CREATE ROLE faturamento LOGIN IN ROLE kalvo_user;
SQL
  fi
  # What an administrator grants a plant's logins (the values of a role password's statement stay
  # out of the log), and what the tests need to prove it: turning statement logging on for their
  # own sessions and finding the log; the login outside kalvo_user. Run on every start, so older
  # test clusters get them too.
  as_owner "$bin/psql" -X -q -h "$dir" -p "$port" -U postgres -d postgres -v ON_ERROR_STOP=1 >/dev/null 2>&1 <<'SQL'
GRANT SET ON PARAMETER log_parameter_max_length TO kalvo_user;
GRANT SET ON PARAMETER log_statement TO kalvo;
GRANT pg_read_all_settings TO kalvo;
DO $$ BEGIN IF to_regrole('visitante') IS NULL THEN CREATE ROLE visitante LOGIN; END IF; END $$;
SQL
  echo "host=$dir port=$port user=kalvo dbname=postgres"
  ;;
stop)
  if [[ -f "$dir/PG_VERSION" ]]; then
    as_owner "$bin/pg_ctl" -D "$dir" -m fast -w stop >/dev/null 2>&1 || true
  fi
  ;;
*) echo "unknown action $action" >&2; exit 2 ;;
esac
