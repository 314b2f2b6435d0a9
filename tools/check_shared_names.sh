#!/usr/bin/env bash
# Fails when a file reads one of the shared image fields past its accessor of
# runtime/image_fields.h (room_current, room_substate, human_player, room_view, room_sheet,
# view_scroll): every reader then follows a change of the field's place or width.
set -uo pipefail
src="${1:-$(dirname "$0")/../src}"
pattern='seg_(i16|u16|u32)\(\s*(ROOM_CURRENT|ROOM_SUBSTATE|HUMAN_PLAYER|GFX_ROOM_VIEW|ROOM_SHEETS|BUILDING_VIEW_SCROLL)\b'
found="$(grep -rnE "$pattern" "$src" --include='*.h' --include='*.cpp' | grep -v '^[^:]*runtime/image_fields\.h:')"
if [ -n "$found" ]; then
  echo "shared image fields read past their accessors (runtime/image_fields.h):"
  echo "$found"
  exit 1
fi
echo "shared names: every shared image field is read through its accessor"
