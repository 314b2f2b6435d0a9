#!/usr/bin/env bash
# The layer check on small source trees: each case adds one include to a clean tree and says
# whether the check must refuse it. An include the check lets through would let a lower layer
# grow a dependency on a higher one unseen.
set -uo pipefail
check="$1"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/check_layers.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
failures=0

# case FILE INCLUDE-LINE EXPECTED(pass|fail)
case_of() {
  local file="$1" line="$2" expected="$3"
  rm -rf "$tmp/src"
  for d in shell shell/sdl runtime ui sim game rooms audio; do
    mkdir -p "$tmp/src/$d"
  done
  echo '#include "shell/types.h"' >"$tmp/src/runtime/base.cpp"
  echo '#include "game/game_main.h"' >"$tmp/src/shell/main.cpp"
  echo "$line" >>"$tmp/src/$file"
  local got=pass
  "$check" "$tmp/src" >/dev/null || got=fail
  if [ "$got" != "$expected" ]; then
    echo "FAILED: $file with '$line': the check said $got, expected $expected"
    failures=$((failures + 1))
  fi
}

case_of runtime/clock.cpp '#include "runtime/seg.h"' pass
case_of runtime/clock.cpp '#include "shell/host.h"' pass
case_of runtime/clock.cpp '#include <vector>' pass
case_of runtime/clock.cpp '#include <sys/stat.h>' pass
case_of runtime/clock.cpp '#include "game/frame_pump.h"' fail
case_of runtime/clock.cpp '#include <game/frame_pump.h>' fail
case_of runtime/clock.cpp '#  include "sim/records.h"' fail
case_of runtime/clock.cpp '#include "../rooms/room_title.h"' fail
case_of runtime/gfx.h '#include "ui/ui_popup.h"' fail
case_of shell/log.cpp '#include "runtime/seg.h"' fail
case_of shell/sdl/video.cpp '#include <SDL2/SDL.h>' pass
case_of shell/sdl/video.cpp '#include "game/game_loop.h"' fail
case_of ui/ui_status.cpp '#include "sim/records.h"' pass
case_of ui/ui_status.cpp '#include "rooms/room_agency.h"' fail
case_of audio/music.cpp '#include "runtime/seg.h"' pass
case_of audio/music.cpp '#include "game/room_manager.h"' fail
case_of game/room.cpp '#include "rooms/room_title.h"' pass

[ "$failures" -eq 0 ] && echo "check_layers: every case as expected"
exit $((failures > 0))
