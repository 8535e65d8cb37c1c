#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Idempotent: does nothing (and prints nothing) when everything is present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libjpeg-dev
  fonts-liberation
  libgtest-dev libgmock-dev
  libbenchmark-dev libopenblas-dev
  libsuitesparse-dev
  xvfb xauth
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# Another package manager (an unattended upgrade, a second build) may hold apt's locks:
# wait for them instead of failing at once, up to APT_LOCK_WAIT seconds.
APT_LOCK_WAIT=${APT_LOCK_WAIT:-600}
apt_retry() {
  local waited=0 log
  log=$(mktemp)
  while true; do
    if $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=30 "$@" 2>"$log"; then
      rm -f "$log"
      return 0
    fi
    if ! grep -qiE 'could not get lock|unable to acquire|is another process using it' "$log" ||
      [ "$waited" -ge "$APT_LOCK_WAIT" ]; then
      cat "$log" >&2
      if [ "$waited" -ge "$APT_LOCK_WAIT" ]; then
        echo "deps.sh: another package manager still holds apt's lock after ${waited} s;" \
          "wait for it to finish (or raise APT_LOCK_WAIT) and run again." >&2
      fi
      rm -f "$log"
      return 1
    fi
    if [ "$waited" -eq 0 ]; then echo "Waiting for another package manager to release apt's lock..."; fi
    sleep 10
    waited=$((waited + 10))
  done
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_retry update -qq
  apt_retry install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The number tests also run under a locale whose decimal separator is ',': number texts
# carry the locale's separator, and every reader takes either '.' or ','.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
fi
