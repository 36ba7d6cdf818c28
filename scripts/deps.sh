#!/bin/sh
# Installs the Debian 12 packages the build and the tests need, when missing.
set -e
PKGS="cmake g++ make pkg-config qt6-base-dev qt6-serialport-dev libqt6serialport6 libgl-dev
      libmspack-dev mscompress xvfb xauth xdotool x11-utils imagemagick desktop-file-utils
      libcups2-dev poppler-utils fonts-liberation2 fonts-dejavu-core cups printer-driver-cups-pdf
      python3-vobject khard xdg-utils dbus at-spi2-core python3-pyatspi orca openbox glabels-data
      qtkeychain-qt6-dev python3-radicale python3-bcrypt vdirsyncer
      dpkg-dev lintian appstream man-db gnome-keyring libsecret-tools"
# Extra package names on the command line are installed too (e.g. for make fuzz).
PKGS="$PKGS $*"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
