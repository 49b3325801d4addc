#!/usr/bin/env bash
# Starts the local PostgreSQL cluster and makes sure the test role and database
# exist; prints the connection URL the store tests use.
set -euo pipefail

kullanici=dotezmar_test
sifre=dotezmar_test
veritabani=dotezmar_test

yetki=()
[ "$(id -u)" -eq 0 ] || yetki=(sudo)
psql_postgres() { "${yetki[@]}" runuser -u postgres -- psql -v ON_ERROR_STOP=1 -qAt "$@"; }

surum=$(ls /usr/lib/postgresql | sort -V | tail -n 1)
if ! pg_lsclusters -h 2>/dev/null | grep -q "^$surum main"; then
    "${yetki[@]}" pg_createcluster "$surum" main >/dev/null
fi
"${yetki[@]}" pg_ctlcluster "$surum" main start >&2 2>/dev/null || true
for _ in $(seq 1 50); do
    pg_isready -q -h 127.0.0.1 && break
    sleep 0.2
done

if [ "$(psql_postgres -c "SELECT 1 FROM pg_roles WHERE rolname='$kullanici'")" != 1 ]; then
    psql_postgres -c "CREATE ROLE $kullanici LOGIN PASSWORD '$sifre'" >/dev/null
fi
if [ "$(psql_postgres -c "SELECT 1 FROM pg_database WHERE datname='$veritabani'")" != 1 ]; then
    psql_postgres -c "CREATE DATABASE $veritabani OWNER $kullanici ENCODING 'UTF8' TEMPLATE template0" >/dev/null
fi
echo "postgresql://$kullanici:$sifre@127.0.0.1:$(pg_lsclusters -h | awk -v s="$surum" '$1==s && $2=="main" {print $3}')/$veritabani"
