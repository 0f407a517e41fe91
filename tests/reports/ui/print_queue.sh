#!/usr/bin/env bash
# Runs the print-queue test against a real CUPS queue that writes PDFs: starts
# cupsd when it is not running, adds the queue NordaTestPDF (cups-pdf) and
# makes it the test's default printer through PRINTER, never the system's.
# Skips, saying why, where this cannot be done (not root, no CUPS).
# Usage: print_queue.sh TEST_BINARY
set -uo pipefail
test_binary="$1"
skip() { echo "SKIP: $1"; exec "$test_binary"; } # the test skips itself without the queue
[ "$(id -u)" -eq 0 ] || skip "not root: cannot start cupsd or add a queue"
for tool in lpstat lpadmin cupsd; do
    command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || skip "$tool is not installed"
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || skip "printer-driver-cups-pdf is not installed"
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    /usr/sbin/cupsd || skip "cupsd does not start"
    for _ in $(seq 1 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.2; done
fi
lpadmin -p NordaTestPDF -E -v cups-pdf:/ -P "$ppd" 2>/dev/null || skip "lpadmin cannot add the queue"
trap 'cupsenable NordaTestPDF 2>/dev/null; cupsaccept NordaTestPDF 2>/dev/null; lpadmin -x NordaTestPDF 2>/dev/null' EXIT
home=$(getent passwd "$(id -un)" | cut -d: -f6)
out_dir=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | head -1)
out_dir="${out_dir:-\${HOME\}/PDF}"
out_dir="${out_dir//\$\{HOME\}/$home}"
out_dir="${out_dir//\$\{USER\}/$(id -un)}"
PRINTER=NordaTestPDF NORDA_PRINT_QUEUE=NordaTestPDF NORDA_PRINT_OUT="$out_dir" "$test_binary"
