#!/usr/bin/env bash
# Checks the format, the direction of includes, and the clang-tidy list. Needs the release build configured.
set -euo pipefail
cd "$(dirname "$0")/.."

find src host tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format --dry-run --Werror

# forbid FOLDER PATTERN [EXCEPTION]: no file in FOLDER includes a header that matches PATTERN.
forbid() {
    if grep -rnE "^#include [\"<]($2)" "$1" | grep -vE "${3:-^$}"; then
        echo "These includes do not belong in $1." >&2
        exit 1
    fi
}
forbid host 'plugin/|ui/|operations/|view/|model/'
forbid host/sdk 'app/'
forbid host 'X11/' '^host/sdk/desktop/'
forbid src 'app/|X11/'
forbid src/model 'plugin/|ui/|operations/|view/|GL|glm/|Q|Eigen/'
forbid src/view 'plugin/|ui/|operations/' 'plugin/KVZellInterface\.h'
forbid src/operations 'plugin/|ui/' 'plugin/KVZellInterface\.h'
forbid src/ui 'plugin/' 'plugin/KVZellInterface\.h'

find src host -name '*.cpp' | xargs -P "$(nproc)" -n 4 clang-tidy -p build/release --quiet 2> >(grep -v 'warnings generated' >&2)
echo "Format, includes and clang-tidy are clean."
