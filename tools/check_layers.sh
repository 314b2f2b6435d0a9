#!/usr/bin/env bash
# Fails when a file of a lower layer includes a header of a layer above it. The layers, lowest
# first: shell, runtime, ui (which may read the simulation's records for the status panel), then
# sim, game and rooms; audio stands beside on the runtime. Only the program's entry
# (shell/main.cpp) starts the game from the shell.
set -uo pipefail
src="${1:-$(dirname "$0")/../src}"
status=0

# check FOLDER ALLOWED-FOLDERS...: every quoted include of FOLDER's files names an allowed folder.
check() {
  local folder="$1"
  shift
  local allowed="$*"
  while IFS= read -r line; do
    file="${line%%:*}"
    [ "$file" = "$src/shell/main.cpp" ] && continue
    target="$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"${line#*:}")"
    case " $allowed " in
      *" $target "*) ;;
      *) echo "layer break: ${file#"$src"/} includes $target/ (${folder} may use: $allowed)"; status=1 ;;
    esac
  done < <(grep -rHE '^\s*#\s*include\s+"[^"/]+/' "$src/$folder" --include='*.h' --include='*.cpp')
}

check shell shell
check runtime runtime shell
check ui ui runtime shell sim
check audio audio runtime shell

[ "$status" -eq 0 ] && echo "layers: every include points downward"
exit "$status"
