#!/bin/sh
# A private CUPS scheduler for tests that print, with one CUPS-PDF queue
# "VellPDF" as its default printer.
#
#   cups-sandbox.sh start DIR   starts it in DIR (made if missing) and prints
#                               the CUPS_SERVER value to use (DIR/cups.sock)
#   cups-sandbox.sh stop DIR    stops it by the PID it saved in DIR/cupsd.pid
#   cups-sandbox.sh outdir DIR  prints where the queue leaves its PDF files
#   cups-sandbox.sh reject DIR  makes the queue refuse jobs (accept DIR: take them again)
#   cups-sandbox.sh freeze DIR  stops the scheduler where it stands (SIGSTOP): it
#                               still takes connections but answers nothing
#   cups-sandbox.sh kill DIR    ends the scheduler at once (SIGKILL), frozen or not
#
# A test starts it, sets CUPS_SERVER to the printed socket for the program
# under test (HOME and XDG_* pointing at temporary folders keep the user's
# own lpoptions out), finds the job's PDF in the outdir and stops it at the
# end, also when it fails. Nothing outside DIR is changed: the scheduler runs
# in a mount namespace of its own, where DIR's cups-pdf.conf stands in for
# the system one so that the PDF files land in DIR/pdf. Where a namespace
# cannot be made, CUPS-PDF keeps the system configuration and the outdir is
# the one it names for the current user.
set -eu

cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop|outdir|reject|accept|freeze|kill DIR" >&2; exit 2; }

system_outdir() {
    out=$(sed -n 's/^Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
    [ -n "$out" ] || out='${HOME}/PDF'
    home=$(getent passwd "$(id -un)" | cut -d: -f6)
    printf '%s\n' "$out" | sed "s|\${HOME}|$home|"
}

case "$cmd" in
start)
    command -v cupsd >/dev/null || { echo "cups-sandbox: cupsd is not installed" >&2; exit 1; }
    [ -x /usr/lib/cups/backend/cups-pdf ] || {
        echo "cups-sandbox: printer-driver-cups-pdf is not installed" >&2; exit 1; }
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/pdf" \
             "$dir/pdf-spool"
    # The scheduler's helpers run as lp and must reach the spool.
    chmod 755 "$dir" "$dir/etc" "$dir/cache" "$dir/state" "$dir/log"
    chmod 1777 "$dir/spool/tmp" "$dir/pdf"
    chmod 710 "$dir/spool"
    chgrp lp "$dir/spool" 2>/dev/null || true
    sock="$dir/cups.sock"
    # Left by a scheduler that was killed; a new one makes its own.
    rm -f "$sock"
    cat > "$dir/etc/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultPolicy open
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy open>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
    cat > "$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice No
Sandboxing Relaxed
SystemGroup root lpadmin
CONF
    cat > "$dir/etc/cups-pdf.conf" <<CONF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/pdf-spool
Log $dir/log
Grp root
CONF
    conf=/etc/cups/cups-pdf.conf
    if [ -e "$conf" ] && unshare -m sh -c "mount --bind '$dir/etc/cups-pdf.conf' '$conf'" 2>/dev/null; then
        echo "$dir/pdf" > "$dir/outdir"
        unshare -m sh -c "mount --bind '$dir/etc/cups-pdf.conf' '$conf' && exec cupsd -f -c '$dir/etc/cupsd.conf' -s '$dir/etc/cups-files.conf'" \
            </dev/null >"$dir/log/cupsd.out" 2>&1 &
    else
        system_outdir > "$dir/outdir"
        cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
            </dev/null >"$dir/log/cupsd.out" 2>&1 &
    fi
    echo $! > "$dir/cupsd.pid"
    i=0
    until [ -S "$sock" ] && CUPS_SERVER=$sock lpstat -r 2>/dev/null | grep -q "is running"; do
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
            echo "cups-sandbox: the scheduler did not start" >&2
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
    # A scheduler without its queue is of no use: it goes again.
    if ! { CUPS_SERVER=$sock lpadmin -p VellPDF -E -v cups-pdf:/ \
               -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd &&
           CUPS_SERVER=$sock lpadmin -d VellPDF; }; then
        kill -KILL "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
        rm -f "$dir/cupsd.pid"
        echo "cups-sandbox: the queue could not be made" >&2
        exit 1
    fi
    echo "$sock"
    ;;
stop)
    if [ -f "$dir/cupsd.pid" ]; then
        pid=$(cat "$dir/cupsd.pid")
        kill "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
        i=0
        while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
        kill -9 "$pid" 2>/dev/null || true
        rm -f "$dir/cupsd.pid"
    fi
    ;;
outdir)
    cat "$dir/outdir"
    ;;
reject | accept)
    CUPS_SERVER=$dir/cups.sock "cups$cmd" VellPDF
    ;;
freeze)
    kill -STOP "$(cat "$dir/cupsd.pid")"
    ;;
kill)
    if [ -f "$dir/cupsd.pid" ]; then
        pid=$(cat "$dir/cupsd.pid")
        kill -KILL "$pid" 2>/dev/null || true
        i=0
        while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
        rm -f "$dir/cupsd.pid"
    fi
    ;;
*)
    echo "usage: $0 start|stop|outdir|reject|accept|freeze|kill DIR" >&2
    exit 2
    ;;
esac
