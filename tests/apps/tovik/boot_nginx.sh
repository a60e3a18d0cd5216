#!/usr/bin/env bash
# Boots the runner twice against nginx serving the published demo content, as content really comes:
# the first run downloads the bundles, the second starts from the verified cache and downloads none.
# nginx runs as the test user on a free loopback port, from a generated configuration in WORK.
# usage: boot_nginx.sh TOVIK SERVED WORK
set -euo pipefail
tovik=$1 served=$2 work=$3
nginx=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$nginx" ] || { echo "nginx is missing: run tools/setup" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/logs" "$work/tmp"
served=$(cd "$served" && pwd)
work=$(cd "$work" && pwd)

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=""
for _ in $(seq 1 50); do
  candidate=$((20000 + RANDOM % 30000))
  if ! port_open "$candidate"; then port=$candidate; break; fi
done
[ -n "$port" ] || { echo "no free loopback port" >&2; exit 1; }

# As root nginx would hand its workers to another user, who could not read the build tree.
user_line=""
[ "$(id -u)" -eq 0 ] && user_line="user root;"
cat > "$work/nginx.conf" <<CONF
$user_line
worker_processes 1;
daemon off;
pid $work/nginx.pid;
error_log $work/logs/error.log;
events { worker_connections 64; }
http {
  access_log $work/logs/access.log;
  client_body_temp_path $work/tmp/body;
  proxy_temp_path $work/tmp/proxy;
  fastcgi_temp_path $work/tmp/fastcgi;
  uwsgi_temp_path $work/tmp/uwsgi;
  scgi_temp_path $work/tmp/scgi;
  default_type application/octet-stream;
  server {
    listen 127.0.0.1:$port;
    root $served;
    location / { limit_except GET { deny all; } }
  }
}
CONF

"$nginx" -p "$work" -e "$work/logs/error.log" -c "$work/nginx.conf" &
nginx_pid=$!
trap 'kill "$nginx_pid" 2>/dev/null || true; wait "$nginx_pid" 2>/dev/null || true' EXIT

# Waits for the socket, at most 10 seconds.
for _ in $(seq 1 200); do
  port_open "$port" && break
  kill -0 "$nginx_pid" 2>/dev/null || { echo "nginx did not start:" >&2; cat "$work/logs/error.log" >&2; exit 1; }
  sleep 0.05
done
port_open "$port" || { echo "nginx does not listen on $port" >&2; exit 1; }

boot() {  # boot RUN: runs the runner, keeps its output, and fails the test on a bad exit code
  local run=$1
  if ! "$tovik" boot --server "http://127.0.0.1:$port" --data "$work/data" --captures "$work/captures-$run" \
      > "$work/run-$run.out" 2> "$work/run-$run.err"; then
    echo "run $run failed:" >&2; cat "$work/run-$run.out" "$work/run-$run.err" >&2; exit 1
  fi
}
expect() {  # expect FILE PATTERN WHAT
  grep -q -- "$2" "$1" || { echo "missing in $1: $3" >&2; cat "$1" >&2; exit 1; }
}

boot 1
cp "$work/logs/access.log" "$work/access-1.log"
expect "$work/access-1.log" '"GET /1.0.0/vondra/Android/version.config HTTP/1.1" 200' "the version manifest"
expect "$work/access-1.log" '"GET /1.0.0/vondra/Android/catalog_1.json HTTP/1.1" 200' "the catalogue"
expect "$work/access-1.log" '\.bundle HTTP/1.1" 200' "the bundles"
expect "$work/run-1.out" '更新完成' "the update's end on the status line"
expect "$work/run-1.out" '正在加载资源' "the resource load on the status line"
expect "$work/run-1.out" 'main.js: ready, loading screen dismissed' "the scripts' start"
expect "$work/run-1.out" "captures: [1-9][0-9]* in $work/captures-1" "the captures' folder"

: > "$work/logs/access.log"
boot 2
expect "$work/logs/access.log" 'version.config HTTP/1.1" 200' "the version manifest on the second run"
if grep -q '\.bundle' "$work/logs/access.log"; then
  echo "the second run downloaded bundles again:" >&2; cat "$work/logs/access.log" >&2; exit 1
fi
expect "$work/run-2.out" 'main.js: ready, loading screen dismissed' "the scripts' start on the second run"
echo "booted twice against nginx on port $port; the second run downloaded no bundle"
