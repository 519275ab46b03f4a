# Shared by ./play and ./check, which source it from the project's root.

# Installs whichever of scripts/packages.txt, and of the further packages given, are missing.
install_packages() {
    local wanted missing
    wanted=$(printf '%s\n' $(sed 's/#.*//' scripts/packages.txt) "$@" | sort -u)

    if ! command -v apt-get >/dev/null; then
        if [ ! -f build/release/build.ninja ]; then
            echo "This is not Debian. Dovrask needs your distribution's equivalents of these packages:" >&2
            echo $wanted | fold -s >&2
        fi
        return 0
    fi

    missing=$(comm -23 <(echo "$wanted") <(installed_among $wanted))
    [ -n "$missing" ] || return 0

    echo "Installing:" $missing
    local as_root=
    [ "$(id -u)" -eq 0 ] || as_root=sudo
    $as_root apt-get update
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends $missing
}

installed_among() {
    { dpkg-query --show --showformat '${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true; } |
        sed -n 's/^installed //p' | sort -u
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
