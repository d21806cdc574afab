# shellcheck shell=bash
# Sourced by scripts/setup-machine.sh: a root file system of Debian's armel libraries that the
# ARM build compiles and links against and that qemu-arm runs its programs in.
#
# The armel packages are not installed beside the machine's own: libsdl1.2-dev's armel and
# amd64 packages exclude each other. A private apt state in the cache, which knows armel as
# its only architecture and starts from nothing installed, computes the dependency closure
# with apt's own resolver; `apt-get download` fetches it and `dpkg -x` unpacks it, without
# root and without touching the machine's package database.

# What the ARM build links, its test framework, and the C and C++ run-time it is built on. The
# game's data generator is a tool of this machine and is not built for ARM.
ARMEL_PACKAGES=(libc6-dev libstdc++-12-dev libsdl1.2-dev libsdl-mixer1.2-dev libosmesa6-dev
  liblzo2-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev)

# ensure_armel_sysroot <cache>: builds <cache>/armel-sysroot unless its stamp names the same
# packages. A new sysroot is built beside the old one and moved into place whole, so an
# interrupted run never leaves a sysroot that looks complete.
ensure_armel_sysroot() {
  local cache=$1
  local sysroot="$cache/armel-sysroot" apt_dir="$cache/armel-apt"
  local wanted="${ARMEL_PACKAGES[*]}"
  [ "$(cat "$sysroot/.skarnfeld-stamp" 2>/dev/null)" = "$wanted" ] && return 0
  echo "setup: building the armel sysroot in $sysroot"
  local fresh="$sysroot.new"
  rm -rf "$fresh" "$apt_dir/debs" &&
    armel_apt_configure "$apt_dir" &&
    armel_apt update -qq &&
    armel_download_closure "$apt_dir/debs" "${ARMEL_PACKAGES[@]}" &&
    armel_unpack "$apt_dir/debs" "$fresh" &&
    armel_relink_absolute_symlinks "$fresh" &&
    echo "$wanted" >"$fresh/.skarnfeld-stamp" &&
    rm -rf "$sysroot" && mv "$fresh" "$sysroot" &&
    echo "setup: armel sysroot: $(find "$apt_dir/debs" -name '*.deb' | wc -l) packages," \
         "$(du -sh "$sysroot" | cut -f1)" &&
    rm -rf "$apt_dir/debs"
}

# armel_apt_configure <dir>: the private apt state, fetching from the machine's own Debian
# mirrors (the same sources the set-up reads for source packages).
armel_apt_configure() {
  local dir=$1
  mkdir -p "$dir/state/lists/partial" "$dir/cache/archives/partial" "$dir/sources" \
    "$dir/preferences" || return
  : >"$dir/state/status"
  local base=/etc/apt/sources.list.d/debian.sources
  if [ -f "$base" ]; then
    cp "$base" "$dir/sources/debian.sources"
  else
    grep -h '^deb ' /etc/apt/sources.list >"$dir/sources/debian.list"
  fi || return
  cat >"$dir/apt.conf" <<EOF
APT::Architecture "armel";
APT::Architectures { "armel"; };
APT::Install-Recommends "false";
APT::Sandbox::User "root";
Acquire::Languages "none";
Dir::State "$dir/state";
Dir::State::status "$dir/state/status";
Dir::Cache "$dir/cache";
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$dir/sources";
Dir::Etc::Preferences "/dev/null";
Dir::Etc::PreferencesParts "$dir/preferences";
EOF
  ARMEL_APT_CONFIG="$dir/apt.conf"
}

armel_apt() {
  APT_CONFIG=$ARMEL_APT_CONFIG apt-get "$@"
}

# armel_download_closure <folder> package...: the packages and everything they depend on, as
# apt would install them on an empty armel system, downloaded into the folder.
armel_download_closure() {
  local folder=$1
  shift
  local closure
  closure=$(armel_apt -s install "$@" | sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1=\2/p') || return
  if [ -z "$closure" ]; then
    echo "setup: apt found no armel packages to fetch" >&2
    return 1
  fi
  mkdir -p "$folder" || return
  # shellcheck disable=SC2086
  (cd "$folder" && armel_apt download -qq $closure)
}

armel_unpack() {
  local debs=$1 sysroot=$2 deb
  mkdir -p "$sysroot" || return
  for deb in "$debs"/*.deb; do
    dpkg -x "$deb" "$sysroot" || return
  done
}

# armel_relink_absolute_symlinks <sysroot>: the packages link some files by absolute paths
# (libfoo.so -> /lib/arm-linux-gnueabi/libfoo.so.1), which would point into this machine's
# own root; each becomes the relative link to the same file inside the sysroot.
armel_relink_absolute_symlinks() {
  local sysroot=$1 link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -ms --relative-to="$(dirname "$link")" "$sysroot$target")" "$link" || return
  done < <(find "$sysroot" -type l -lname '/*' -print0)
}
