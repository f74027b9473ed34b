# Shared by ./play and ./check. Sourced from the root of the checkout.

# install_packages play|check: installs what packages.txt lists and this machine lacks.
install_packages() {
  local range='1,$' missing=() package
  [ "$1" = play ] && range='1,/^# Checking/'
  for package in $(sed -n "${range}p" packages.txt | sed 's/#.*//'); do
    dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return

  echo "Installing missing packages: ${missing[*]}"
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
