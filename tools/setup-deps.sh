#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, and builds the SQLCipher amalgamation that
# the database layer compiles in; does nothing when all are present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkgconf ccache clang lld
    qt6-base-dev qt6-base-dev-tools libgl-dev
    zlib1g-dev libssl-dev libshp-dev tcl debian-archive-keyring
    libgtest-dev libgmock-dev libbenchmark-dev
    poppler-utils fonts-dejavu-core fonts-liberation qt6-translations-l10n
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
    sudo=""
    ((EUID == 0)) || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# SQLCipher from Debian 13's source package (its Debian 12 package carries a 2016 SQLite core), configured
# as Debian configures it less the modules that the database layer never uses (full-text search, R*Tree,
# Soundex, extension loading), which a crafted file's schema could otherwise reach. The fetched source and
# the amalgamation stay in the user's cache, outside the checkout, so that a fresh clone and a second run
# fetch and build nothing. cmake/SqlCipher.cmake reads the amalgamation from the same folder.
sqlcipher_version=4.6.1-2
sqlcipher_cflags="-DSQLITE_HAS_CODEC -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA -DHAVE_USLEEP=1"
sqlcipher_configure=(--enable-threadsafe --enable-tempstore=yes --disable-tcl --disable-load-extension
                     --with-crypto-lib=openssl)
sqlcipher_options="${sqlcipher_configure[*]} CFLAGS=$sqlcipher_cflags"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/qor/sqlcipher-$sqlcipher_version"
source_dir="$cache/source"
amalgamation="$cache/amalgamation"

amalgamation_is_current() {
    [[ -f $amalgamation/options && $(<"$amalgamation/options") == "$sqlcipher_options" ]]
}

# The Debian archive that the machine's own apt configuration already uses (a mirror or a proxy's address
# included): the first source of a release suite, not of its -updates or -security companions.
debian_archive() {
    local uris archive
    uris=$(apt-get --print-uris update 2>/dev/null | sed -n "s|^'\(.*\)/dists/\([^/]*\)/InRelease'.*|\1 \2|p")
    archive=$(awk '$2 !~ /-/ { print $1; exit }' <<<"$uris")
    echo "${archive:-http://deb.debian.org/debian}"
}

fetch_source() {
    local work=$1 apt
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
    # A private source list and state: the machine's own apt configuration stays untouched.
    cat >"$work/apt/trixie-src.sources" <<EOF
Types: deb-src
URIs: $(debian_archive)
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    # Downloads run as whoever runs the set-up: the private folders are theirs.
    apt=(apt-get -qq -o "Dir::Etc::sourcelist=$work/apt/trixie-src.sources" -o Dir::Etc::sourceparts=-
         -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
         -o "APT::Sandbox::User=$(id -un)")
    echo "Fetching the source of sqlcipher $sqlcipher_version"
    "${apt[@]}" update
    mkdir -p "$work/download"
    (cd "$work/download" && "${apt[@]}" source --download-only "sqlcipher=$sqlcipher_version")
    mkdir -p "$(dirname "$source_dir")"
    mv "$work/download" "$source_dir"
}

build_amalgamation() {
    local work=$1
    echo "Building the SQLCipher amalgamation ($sqlcipher_version)"
    # Told only when it fails: without Debian's developer keyring it warns that the maintainer's signature is
    # not checkable, while apt has checked the files against the archive's signed index and dpkg-source
    # checks them against the .dsc.
    dpkg-source -x "$source_dir/sqlcipher_$sqlcipher_version.dsc" "$work/src" >"$work/dpkg-source.log" 2>&1 ||
        { cat "$work/dpkg-source.log" >&2; return 1; }
    mkdir -p "$work/build" "$work/out"
    (
        cd "$work/build"
        "$work/src/configure" "${sqlcipher_configure[@]}" CFLAGS="$sqlcipher_cflags" >configure.log
        make sqlite3.c >make.log
    )
    cp "$work/build/sqlite3.c" "$work/build/sqlite3.h" "$work/out/"
    # Debian's patch takes malloc_usable_size out of configure.ac; configure is not regenerated here, so
    # the result goes without it in the same way.
    grep -v 'HAVE_MALLOC_USABLE_SIZE' "$work/build/sqlite_cfg.h" >"$work/out/sqlite_cfg.h"
    # The definitions configure chose for compiling the amalgamation, one a line, for the CMake build (less
    # the zlib one, which only its command-line shell uses).
    make -s --no-print-directory -C "$work/build" print-definitions \
        --eval='print-definitions: ; @echo $(TCC) $(TEMP_STORE)' |
        tr ' ' '\n' | grep '^-D' | grep -v '^-DSQLITE_HAVE_ZLIB' | awk '!seen[$0]++' >"$work/out/definitions"
    printf '%s\n' "$sqlcipher_options" >"$work/out/options"
    rm -rf "$amalgamation"
    mv "$work/out" "$amalgamation"
}

if ! amalgamation_is_current; then
    mkdir -p "$cache"
    exec 9>"$cache/.lock"
    flock 9 # another checkout may be setting up at the same time
    if ! amalgamation_is_current; then
        work=$(mktemp -d "$cache/work.XXXXXX")
        trap 'rm -rf "$work"' EXIT
        [[ -f $source_dir/sqlcipher_$sqlcipher_version.dsc ]] || fetch_source "$work"
        build_amalgamation "$work"
    fi
fi
