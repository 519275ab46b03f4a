#!/usr/bin/env bash
# Installs a build into a temporary prefix and moves it; the desktop entry and the AppStream data must validate, and
# the moved game must find its assets and start its own server, which seeds its folder. With no display the game stops
# just after that, which is what it is started with here, and it must stop the server as it goes.
#   check-install.sh BUILD_FOLDER
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$1" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
share=$work/moved/share
desktop-file-validate "$share/applications/org.dovrask.dovrask.desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/org.dovrask.dovrask.metainfo.xml" >/dev/null
ls "$share"/icons/hicolor/{16x16,48x48,256x256,scalable}/apps/org.dovrask.dovrask.* >/dev/null

said=$(cd / && env -i PATH=/usr/bin:/bin HOME="$work/home" SDL_VIDEODRIVER=x11 "$work/moved/bin/dovrask" 2>&1 || true)
if ! grep -q "no display" <<<"$said"; then
    echo "the moved game did not get as far as opening its window: $said" >&2
    exit 1
fi
log=$work/home/.local/share/dovrask/log.txt
if ! grep -q "Started the local server $work/moved/bin/dovrask-server" "$log" || ! grep -q "Stopped the local server" "$log" ||
    [ ! -f "$work/home/.local/share/dovrask/server/content/GameConfig.txt" ]; then
    echo "the moved game did not start and stop its own server:" >&2
    cat "$log" >&2
    exit 1
fi
