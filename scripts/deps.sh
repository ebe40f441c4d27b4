#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

PAQUETES=(
  # build
  build-essential cmake ninja-build ccache pkg-config git
  # Qt 6
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-ibase libqt6sql6-odbc
  # Qt's own texts (file dialog, standard buttons) in Spanish
  qt6-translations-l10n
  # the pictures of the ribbon, the quick-access buttons and the record bars:
  # SVGs chosen from the Breeze icon theme (copied into resources/iconos), drawn by Qt's SVG plugins
  breeze-icon-theme libqt6svg6
  libgl-dev
  # engines: Firebird (embedded engine, client library, server for shared use), ODBC for SQL Server
  firebird3.0-server firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  unixodbc-dev tdsodbc sqlite3
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the fuzz build of the readers (scripts/fuzz.sh): clang with libFuzzer and the sanitizers
  clang libclang-rt-14-dev lld
  # fonts the program uses in place of the Windows ones
  fonts-liberation fonts-dejavu-core
  # raw printing through CUPS (lp, lpstat) and the private print server of the tests
  cups cups-client
  # network clients (HTTP, SMTP, FTP, blob storage) and their loopback peers in the tests
  libcurl4-openssl-dev libssl-dev python3 python3-aiosmtpd python3-pyftpdlib python3-openssl
  # scanning (the SANE "test" device stands in for a scanner in the tests)
  libsane-dev sane-utils
  # the customer pole display on a serial port (a socat pseudo-terminal pair stands in for it in the tests)
  qt6-serialport-dev socat
  # report output: PDF viewing, barcodes, XML, ZIP
  qt6-pdf-dev libzint-dev libxml2-dev libzip-dev
  # the monthly sales and purchase charts
  qt6-charts-dev libqt6opengl6-dev
  # schema checks of the e-invoice files in the tests (xmllint)
  libxml2-utils
  # the e-invoice signer (XML signatures on OpenSSL) and its check in the tests
  libxmlsec1-dev xmlsec1
  # PDF text checks in the tests
  poppler-utils openssl
  # PDF protection and joining in process; its checks in the tests
  libqpdf-dev qpdf
  # barcodes of printed labels decoded in the tests
  zbar-tools
  # spreadsheet files read back and written in the tests
  python3-openpyxl python3-xlwt
  # spreadsheet files; archive checks in the tests
  libxlsxwriter-dev p7zip-full
  # the old binary workbooks (.xls) read by the product import
  libfreexl-dev
  # the journeys run once more on a real X server, with a window manager drawing title bars
  xvfb xauth openbox x11-utils
  # hands a message to the desktop mail client
  xdg-utils
)
# The blob-storage emulator of the tests is an npm package; npm comes with
# Node.js, Debian packages it apart.
if ! command -v node >/dev/null 2>&1; then PAQUETES+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then PAQUETES+=(npm); fi

faltan=()
for p in "${PAQUETES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Faltan paquetes. Ejecute como administrador:"
  echo "  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y ${faltan[*]}"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# The Firebird server package asks for a SYSDBA password; the tests start their own server.
echo "firebird3.0-server shared/firebird/enabled boolean false" | debconf-set-selections 2>/dev/null || true
if ! apt-get install -y --no-install-recommends "${faltan[@]}"; then
  apt-get update
  apt-get install -y --no-install-recommends "${faltan[@]}"
fi
# A service started by the package would hold port 3050; the tests start their own server.
if command -v service >/dev/null 2>&1; then service firebird3.0 stop >/dev/null 2>&1 || true; fi
exit 0
