#!/bin/sh
# Names every include against the layer order of docs/ARCHITECTURE.md
# (its Layout block lists the folders of src/ bottom first). The build
# would refuse such an include too, but with a bare "file not found".
set -eu
cd "$(dirname "$0")/.."

layers=$(awk '
  /^## Layout/ { inLayout = 1 }
  inLayout && /^```/ { if (inBlock) exit; inBlock = 1; next }
  inBlock && /^src\/[a-z]+ / { sub(/^src\//, "", $1); print $1 }
' docs/ARCHITECTURE.md)
if [ -z "$layers" ]; then
  echo "docs/ARCHITECTURE.md: no layer list found in its Layout block" >&2
  exit 1
fi

# file:line:#include "folder/header" for every include of a project header.
find src -name '*.h' -o -name '*.cpp' | sort | xargs grep -nE '^#include "[a-z]+/' | awk -v order="$layers" '
  BEGIN { n = split(order, names, "\n"); for (i = 1; i <= n; i++) rank[names[i]] = i }
  {
    split($0, parts, ":")
    file = parts[1]; line = parts[2]
    split(file, path, "/"); folder = path[2]
    header = $0; sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
    split(header, target, "/")
    if ((folder in rank) && (target[1] in rank) && rank[target[1]] > rank[folder]) {
      printf "%s:%s: includes %s, but %s is a layer above %s (docs/ARCHITECTURE.md, Layout)\n", file, line, header, target[1], folder
      bad = 1
    }
  }
  END { exit bad }
' >&2
