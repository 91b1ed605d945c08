#!/usr/bin/env bash
# Builds Halvex and opens it on a model, or on the sample. Without a display it unwraps and packs the model
# on a virtual one. With --script or --batch, the arguments go to halvex-host as they are.
# Usage: ./run.sh [MODEL.obj] [HALVEX-HOST OPTION...]
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
host=$root/build/release/bin/halvex-host

# Standard input and output belong to the user's script.
"$root/tools/build.sh" release halvex-host </dev/null >&2

# The tool's window, which packing needs, wants a display even in a batch.
on_display=()
[[ -n ${DISPLAY:-} ]] || on_display=(xvfb-run --auto-servernum --server-args='-screen 0 1920x1080x24')

for argument; do
    if [[ $argument == --batch ]]; then
        exec "${on_display[@]}" "$host" "$@"
    fi
done
for argument; do
    if [[ $argument == -* ]]; then
        exec "$host" "$@"
    fi
done

models=()
for model in "${@:-$root/examples/props.obj}"; do
    models+=("$(realpath --canonicalize-missing --no-symlinks -- "$model")")
done

if [[ -n ${DISPLAY:-} ]]; then
    exec "$host" --script "$root/examples/open.hvx" "${models[@]}"
fi

echo "There is no display, so examples/unwrap.hvx runs on a virtual one."
cd "$root/build"
"${on_display[@]}" "$host" --batch --script "$root/examples/unwrap.hvx" "${models[@]}"
echo "Wrote $root/build/unwrapped.obj"
