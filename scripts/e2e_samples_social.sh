#!/bin/sh
# The social samples (`sandlow --dev --sample NAME`) end to end, two players on one sandlow-backend, each from an
# empty data folder: Ada makes a public team (team sample), Ben lists the open teams and joins it; Ada posts in the
# team chat and asks for a life (chat sample; helping herself is refused by the server); Ben donates through the
# server and sees the count rise; Ada's mailbox sample shows the heart and receiving deletes the mail. The same
# switch without --dev is refused. Usage: e2e_samples_social.sh SANDLOW_BINARY BACKEND_BINARY SOURCE_DIR WORK_DIR
set -eu
bin="$1"; backend="$2"; src="$3"; work="$4"
fail() { echo "samples_social: $1" >&2; exit 1; }
rm -rf "$work"; mkdir -p "$work/server" "$work/ada" "$work/ben"
server_pid=""
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true' EXIT

"$backend" --data-dir "$work/server" --port 0 --port-file "$work/server.port" --max-seconds 300 \
    >> "$work/server.log" 2>&1 &
server_pid=$!
i=0
while [ ! -s "$work/server.port" ] && [ $i -lt 200 ]; do
    kill -0 "$server_pid" 2>/dev/null || fail "sandlow-backend did not start: $(tail -3 "$work/server.log")"
    sleep 0.05; i=$((i + 1))
done
[ -s "$work/server.port" ] || fail "sandlow-backend wrote no port within 10 s"
for p in ada ben; do
    printf '{"backend": {"mode": "server", "host": "127.0.0.1", "port": %s}}\n' "$(cat "$work/server.port")" \
        > "$work/$p/services.json"
done

# run PLAYER SAMPLE SCRIPT: one sample run; its output kept in WORK_DIR/SCRIPT.out.
run() {
    (cd "$work" && "$bin" --headless --realtime --dev --data-dir "$work/$1" --sample "$2" \
        --script "$src/assets/Scripts/$3.txt" > "$work/$3.out" 2>&1) || { tail -8 "$work/$3.out" >&2; fail "$3 failed"; }
}
has() { grep -q "$2" "$work/$1.out" || fail "$1 does not show $2"; }

if "$bin" --headless --data-dir "$work/ada" --sample chat --frames 1 > "$work/refused.out" 2>&1; then
    fail "--sample without --dev was not refused"
fi
grep -q "is a developer tool" "$work/refused.out" || fail "the refusal says nothing clear"

run ada team sample_team_create
has sample_team_create '"(admin) - You"'
run ben team sample_team_join
run ada chat sample_chat_ask
# The chat shows the message through the word filter and the help request with its Donate button and count 0.
has sample_chat_ask ': Hello team"'
has sample_chat_ask ': Need a life", "Donate", "0"'
has sample_chat_ask 'Donate refused: Permission denied: help donation to oneself'
run ben chat sample_chat_donate
has sample_chat_donate ': Need a life", "Donate", "1"'
run ada mail sample_mail_receive
has sample_mail_receive '"1 ❤"'
grep -q "guestSecret\|sid1\.\|srt1\." "$work"/*.out && fail "a secret or token reached the output"
echo "samples_social: ok (team made and joined, help asked, donated through the server, heart mailed and received)"
