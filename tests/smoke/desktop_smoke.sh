#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window on a desktop: a real X server (Xvfb) with a real window manager
# (Openbox), driven only by real key events. It checks what the desktop
# sees of the program (its class and icon, the caption), that F10 opens the
# menu and Enter presses the focused button, and that the file dialog, the
# overwrite question and a file error box have Japanese titles (the error
# box has the program's title). Every wait is bounded.
#
#   tests/smoke/desktop_smoke.sh EXECUTABLE
#
# Exits 77 (skipped) when a tool is missing.
set -euo pipefail

exe="$(realpath -m "${1:?usage: desktop_smoke.sh EXECUTABLE}")"

if [ "${TSCSIM_SMOKE_INSIDE:-}" != 1 ]; then
  [ -x "$exe" ] || { echo "desktop: $exe is missing" >&2; exit 1; }
  for tool in xvfb-run xauth xdotool xprop openbox timeout; do
    command -v "$tool" >/dev/null || { echo "desktop: $tool is missing (scripts/install-deps.sh); skipped"; exit 77; }
  done
  TSCSIM_SMOKE_INSIDE=1 exec timeout -k 5 150 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$exe"
fi

work="$(mktemp -d)"
pid=""
manager=""
cleanup() {
  for p in $pid $manager; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "desktop: FAILED: a command at line $LINENO failed" >&2' ERR
# shellcheck source=tests/smoke/program_end.sh
source "$(dirname "$0")/program_end.sh"
fail() { echo "desktop: FAILED: $*" >&2; exit 1; }

# The value of a text property of a window, without the name and quotes.
property() {  # window, name
  xprop -id "$1" "$2" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'
}

# Waits up to 15 s for a visible dialog window that belongs to one of the
# given windows; prints it.
dialog_of() {  # what, owners...
  local what=$1; shift
  for _ in $(seq 1 75); do
    for candidate in $(xdotool search --onlyvisible --name '.*' 2>/dev/null); do
      [ "$candidate" = "$window" ] && continue
      xprop -id "$candidate" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
      owner="$(xprop -id "$candidate" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# //p')"
      [ -n "$owner" ] || continue
      for wanted in "$@"; do
        [ $((owner)) -eq $((wanted)) ] && { echo "$candidate"; return; }
      done
    done
    sleep 0.2
  done
  fail "no $what within 15 s"
}

gone() {  # window, what
  for _ in $(seq 1 75); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.2
  done
  fail "the $2 stays open"
}

# Japanese: no Latin letter in the text.
japanese() { ! LC_ALL=C.UTF-8 grep -q '[A-Za-z]' <<<"$1"; }

openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 1 75); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.2
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "Openbox did not start"

mkdir "$work/files"
echo "old" >"$work/files/old.txt"
(cd "$work" && QT_QPA_PLATFORM=xcb exec "$exe") &
pid=$!

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1 || true)"
[ -n "$window" ] || fail "no visible window titled Form1 within 30 s"
is_active() { [ $(($(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p'))) -eq "$window" ]; }

# Waits for the main window to hold the keyboard again. When the window
# manager gives the focus to nobody after the dialogs close (it happens on a
# busy machine), the window is activated as a user's click on it would.
await_active() {
  for attempt in 1 2; do
    for _ in $(seq 1 40); do
      is_active && return 0
      sleep 0.2
    done
    [ "$attempt" = 1 ] && xdotool windowactivate "$window" 2>/dev/null
  done
  fail "the window is not active within 16 s (active: $(xprop -root _NET_ACTIVE_WINDOW))"
}
await_active
sleep 1  # first paint
echo "desktop: window $window is active"

# What the window manager knows of the program: the class that names its
# desktop entry, the caption, and the icon in sizes from 16 to 256 pixels.
[ "$(property "$window" _OB_APP_CLASS)" = tscsim ] || fail "the window manager sees the class '$(property "$window" _OB_APP_CLASS)'"
[ "$(property "$window" _OB_APP_NAME)" = tscsim ] || fail "the window manager sees the name '$(property "$window" _OB_APP_NAME)'"
[ "$(property "$window" _NET_WM_VISIBLE_NAME)" = Form1 ] || fail "the caption is '$(property "$window" _NET_WM_VISIBLE_NAME)'"
icon_sizes="$(xprop -len 1000000 -id "$window" _NET_WM_ICON |
  sed -n 's/^.*Icon (\([0-9]*\) x \([0-9]*\)).*$/\1x\2/p' | sort -n | tr '\n' ' ')"
[[ "$icon_sizes" == 16x16\ *256x256\  ]] || fail "the icon's sizes are: $icon_sizes"
echo "desktop: class tscsim, caption Form1, icon sizes $icon_sizes"

# Enter presses the focused button: "けいさん" has the focus at start.
xdotool key Return

# F10 opens the menu; its first item "セーブ" opens the save dialog, whose
# title must be Japanese. Prints the dialog.
save_as() {  # path
  xdotool key F10
  sleep 0.5
  xdotool key Down Return
  local dialog title
  dialog="$(dialog_of "save dialog after F10" "$window")"
  title="$(xdotool getwindowname "$dialog")"
  japanese "$title" || fail "the save dialog's title is '$title'"
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  echo "$dialog"
}

# A box without a parent window belongs to the program's window group.
leader="$(xprop -id "$window" WM_CLIENT_LEADER | sed -n 's/.*# //p')"
save_as "$work/files/missing/results.txt" >/dev/null
box="$(dialog_of "error box for a missing folder" "$window" "$leader")"
[ "$(xdotool getwindowname "$box")" = tscsim ] || fail "the error box's title is '$(xdotool getwindowname "$box")'"
echo "desktop: the save dialog's title is Japanese; the error box's is tscsim"
xdotool key Return
gone "$box" "error box"

dialog="$(save_as "$work/files/old.txt")"
question="$(dialog_of "overwrite question" "$dialog")"
title="$(xdotool getwindowname "$question")"
japanese "$title" || fail "the overwrite question's title is '$title'"
xdotool key y  # "はい(&Y)"
gone "$dialog" "save dialog"
for _ in $(seq 1 75); do
  [ "$(xdotool getwindowname "$window")" = "$work/files/old.txt" ] && break
  sleep 0.2
done
[ "$(xdotool getwindowname "$window")" = "$work/files/old.txt" ] ||
  fail "the caption after saving is '$(xdotool getwindowname "$window")'"
rows="$(grep -c 'E-' "$work/files/old.txt" || true)"
[ "$rows" -eq 201 ] || fail "the saved list has $rows rows, not the 201 of one press by Enter"
echo "desktop: overwrite question '$title'; the list of one press saved"

# Nine tabs from "けいさん" (where the focus went back after the dialogs)
# reach "おわり"; Enter presses it.
await_active
sleep 1
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab Tab Tab Return
expect_clean_end "Enter on おわり"
echo "desktop: passed"
