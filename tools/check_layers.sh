#!/usr/bin/env bash
# Fails when a file of a lower layer includes a header of a layer above it. The layers, lowest
# first: shell, runtime, ui (which may read the simulation's records for the status panel), then
# sim, game and rooms; audio stands beside on the runtime. Only the program's entry
# (shell/main.cpp) starts the game from the shell.
set -uo pipefail
src="${1:-$(dirname "$0")/../src}"
status=0

# The source folders: an include in angle brackets that starts with one of them is ours too (the
# build puts src/ on the include path), where one of the system's own (<sys/...>) is not.
folders=" $(cd "$src" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f ') "

# check FOLDER ALLOWED-FOLDERS...: every include of FOLDER's files that names a folder names an
# allowed one.
check() {
  local folder="$1"
  shift
  local allowed="$*"
  while IFS= read -r line; do
    file="${line%%:*}"
    [ "$file" = "$src/shell/main.cpp" ] && continue
    target="$(sed -E 's/.*#\s*include\s*[<"]([^/">]+)\/.*/\1/' <<<"${line#*:}")"
    case "${line#*:}" in
      *include*'<'*) [[ "$folders" == *" $target "* ]] || continue ;;
    esac
    case " $allowed " in
      *" $target "*) ;;
      *) echo "layer break: ${file#"$src"/} includes $target/ (${folder} may use: $allowed)"; status=1 ;;
    esac
  done < <(grep -rHE '^\s*#\s*include\s*[<"][^">/]+/' "$src/$folder" --include='*.h' --include='*.cpp')
}

check shell shell
check runtime runtime shell
check ui ui runtime shell sim
check audio audio runtime shell

[ "$status" -eq 0 ] && echo "layers: every include points downward"
exit "$status"
