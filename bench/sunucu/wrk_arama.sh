#!/usr/bin/env bash
# Mixed stock searches under load: the real server on a demo database, the
# demo dealer logged in, wrk at 8 connections sending searches of every kind
# (codes, code prefixes, barcodes, OEM numbers, words, word prefixes) in turn,
# first with the search in the store (--arama-veritabaninda), then from the
# catalogue copy in memory. Prints requests per second, median and 95th
# percentile, without and with gzip replies (the client asks for gzip).
# Usage: bench/sunucu/wrk_arama.sh PATH/TO/dotezmar-sunucu DATABASE [SECONDS]
set -euo pipefail
sunucu=$1
vt=$2
sure=${3:-10}
burasi=$(cd "$(dirname "$0")" && pwd)
is=$(mktemp -d)
trap 'kill -TERM "${pid:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$is"' EXIT
port=18299
adres="http://127.0.0.1:$port/datasnap/rest/TServerMethods1"

# Search texts from the catalogue: a few of every kind.
python3 - "$vt" >"$is/metinler" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
metinler = ["FREN BALATASI", "FILTRESI", "BALATASI RENAULT", "FR-1001", "AMORTISOR ON"]
for kod, oem, adi in db.execute(
        "SELECT finishkod, oemno, adi FROM stoklar WHERE stokno % 49999 = 0 ORDER BY stokno"):
    k = adi.split()
    metinler += [kod, kod.replace("-", " "), oem, " ".join(k[:2]), k[0][:4] + " " + k[-1][:4]]
for (barkod,) in db.execute("SELECT barkod FROM barkodlar WHERE stokno % 99991 = 0"):
    metinler.append(barkod)
print("\n".join(metinler))
PY

for kip in veritabani bellek; do
    secenek=()
    [ "$kip" = veritabani ] && secenek=(--arama-veritabaninda)
    "$sunucu" --dinle "127.0.0.1:$port" --veritabani "$vt" --sessiz --adres-siniri 0 \
        "${secenek[@]}" 2>"$is/sunucu.log" &
    pid=$!
    # Ready when it answers; the copy when it says it has read it.
    until curl -sf "http://127.0.0.1:$port/datasnap/rest/DSAdmin/GetPlatformName/" >/dev/null; do sleep 0.5; done
    if [ "$kip" = bellek ]; then
        until grep -q "katalog belleğe alındı" "$is/sunucu.log"; do sleep 1; done
        grep "katalog belleğe alındı" "$is/sunucu.log"
    fi
    curl -s -D "$is/baslik" -o "$is/giris" -H 'Content-Type: text/plain;charset=UTF-8' \
        --data '{"_parameters":["DEMO-BAYI-0","BAYI0","DEMO0"]}' "$adres/%22OturumAc%22/"
    oturum=$(sed -n 's/^Pragma: dssession=\([^,]*\).*/\1/p' "$is/baslik" | tr -d '\r')
    python3 - "$is/giris" "$is/metinler" >"$is/govdeler" <<'PY'
import json, sys
kayit = json.load(open(sys.argv[1]))["result"][0]
for metin in open(sys.argv[2], encoding="utf-8").read().splitlines():
    print(json.dumps({"_parameters": [metin, kayit]}))
PY
    for sikistir in "" 1; do
        satir=$(METOT=StokAraTezmar GOVDELER="$is/govdeler" OTURUM=$oturum SIKISTIR=$sikistir \
                    wrk -t 2 -c 8 -d "${sure}s" --timeout 10s -s "$burasi/cagri.lua" \
                    "http://127.0.0.1:$port" | grep '^SONUC')
        read -r _ hiz medyan p95 hata _ <<<"$satir"
        printf '%-10s gzip=%-3s %s %s %s %s\n' "$kip" "${sikistir:-0}" "$hiz" "$medyan" "$p95" "$hata"
    done
    kill -TERM "$pid"
    wait "$pid" || true
done
echo "$(wc -l <"$is/metinler") search texts"
