#!/usr/bin/env bash
# Usage: scripts/test-package.sh [PACKAGE.deb]
# Checks the Debian package as a player's machine gets it, without touching the system: builds it
# (scripts/package.sh) unless given one, checks that this machine has what it depends on, installs it with
# `dpkg --root` into a scratch root, validates the installed desktop entry and metadata, starts the menu
# entry's command with --version and takes a headless screenshot from the installed files, then removes the
# package and checks that it left no file behind. The scratch root goes at the end, whatever happened.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(bash scripts/package.sh | tail -n 1)}
[ -f "$deb" ] || { echo "test-package: no package at '$deb'" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tilewise-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root" data="$scratch/data" passed=0
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info" "$data"
touch "$root/var/lib/dpkg/status"

ok() { passed=$((passed + 1)); echo "ok: $*"; }
fail() { echo "FAILED: $*" >&2; echo "test-package: $passed passed, 1 failed"; exit 1; }

# The scratch root has no other packages, so dpkg is told to ignore the dependencies there; they are
# checked against this machine instead, which runs the installed binary.
depends=$(dpkg-deb --field "$deb" Depends)
[ -n "$depends" ] || fail "the package declares no dependencies"
IFS=',' read -ra deps <<<"$depends"
for dep in "${deps[@]}"; do
  read -r name op version <<<"$(echo "$dep" | sed -E 's/^ *([^ (]+) *(\(([<>=]+) *([^)]+)\))?.*/\1 \3 \4/')"
  have=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null || true)
  [ -n "$have" ] || fail "dependency $name is not installed here"
  case "$op" in
    "") ;;
    ">=") rel=ge ;; "<=") rel=le ;; ">>") rel=gt ;; "<<") rel=lt ;; "=") rel=eq ;;
    *) fail "dependency $dep: unknown relation '$op'" ;;
  esac
  if [ -n "$op" ] && ! dpkg --compare-versions "$have" "$rel" "$version"; then
    fail "dependency $name is $have here, the package needs $op $version"
  fi
done
ok "its ${#deps[@]} dependencies ($depends) are met on this machine"

dpkg --root="$root" --force-depends -i "$deb" >"$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log" >&2
  fail "dpkg -i"
}
ok "dpkg -i into $root"

share="$root/usr/share"
entry="$share/applications/org.tilewise.Tilewise.desktop"
[ -x "$root/usr/bin/tilewise" ] || fail "no usr/bin/tilewise"
[ -f "$share/tilewise/Gamedata/GameData.json" ] || fail "no resources in usr/share/tilewise"
[ -f "$share/man/man6/tilewise.6" ] || fail "no manual page"
[ -f "$share/metainfo/org.tilewise.Tilewise.metainfo.xml" ] || fail "no AppStream metadata"
[ -f "$share/icons/hicolor/scalable/apps/org.tilewise.Tilewise.svg" ] || fail "no scalable icon"
for px in 48 64 128 256 512; do
  icon="$share/icons/hicolor/${px}x${px}/apps/org.tilewise.Tilewise.png"
  file "$icon" | grep -q "PNG image data, $px x $px" || fail "icon $icon is not a $px px PNG"
done
ok "binary, resources, manual page, metadata and icons in place"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
  ok "desktop-file-validate"
else
  echo "SKIPPED: desktop-file-validate is not installed (scripts/package-deps.sh)"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate-tree --no-net "$root/usr" >"$scratch/appstream.log" 2>&1 || {
    cat "$scratch/appstream.log" >&2
    fail "appstreamcli validate-tree"
  }
  ok "appstreamcli validate-tree: entry, metadata and icons agree"
else
  echo "SKIPPED: appstreamcli is not installed (scripts/package-deps.sh)"
fi

# What the menu starts.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
command=$root/usr/bin/${exec_line%% *}
[ -x "$command" ] || fail "the menu entry's command '$exec_line' is not installed"
want="tilewise $(dpkg-deb --field "$deb" Version)"
got=$("$command" --version)
[ "$got" = "$want" ] || fail "--version printed '$got', not '$want'"
ok "the menu entry's command prints '$got'"

shot="$scratch/shot.png"
run=(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$command" --screenshot "$shot" --frames 5 --data-dir "$data")
if command -v strace >/dev/null 2>&1; then
  # Proof that the pictures come from the package, not from the tree the binary was built in.
  strace -f -e trace=openat -o "$scratch/trace" "${run[@]}" >"$scratch/run.log" 2>&1 || {
    cat "$scratch/run.log" >&2
    fail "the screenshot run"
  }
  grep -q "$share/tilewise/" "$scratch/trace" || fail "the game read no resource from usr/share/tilewise"
  if grep -q "\"$PWD/assets/" "$scratch/trace"; then fail "the game read resources from $PWD/assets"; fi
else
  "${run[@]}" >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log" >&2; fail "the screenshot run"; }
fi
[ -s "$shot" ] || fail "no screenshot, or an empty one"
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the screenshot is not a PNG"
ok "a headless screenshot from the installed files ($(stat -c %s "$shot") bytes)"

dpkg --root="$root" -r tilewise >"$scratch/remove.log" 2>&1 || { cat "$scratch/remove.log" >&2; fail "dpkg -r"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
[ -z "$left" ] || fail "dpkg -r left files behind: $left"
ok "dpkg -r leaves nothing behind"

echo "test-package: $passed passed, 0 failed"
