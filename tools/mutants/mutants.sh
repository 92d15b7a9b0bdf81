#!/usr/bin/env bash
# Plants the faults of a list in the product, one at a time: each is a single token
# changed in one file; the tree is rebuilt incrementally and the suite run, and a fault
# that no test notices is printed as a survivor. The file is put back after each fault,
# and also when the run is interrupted. Not part of `make test`; `make mutants` runs it.
#
#   tools/mutants/mutants.sh [LIST...]      (default: tools/mutants/faults.txt)
#   BUILD=build-mutants JOBS=6 TESTS=regex  (TESTS narrows the suite, for a quick look)
#
# A line of a list: FILE | TEXT | REPLACEMENT [| N]. TEXT must occur in FILE; N picks its
# N-th occurrence (default: the only one). '#' starts a comment line.
set -u
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build-mutants}
JOBS=${JOBS:-6}
TESTS=${TESTS:-}
LISTS=("$@")
[ ${#LISTS[@]} -gt 0 ] || LISTS=(tools/mutants/faults.txt)

[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZELPH_TESTS=ON >/dev/null || exit 2
echo "== building $BUILD"
cmake --build "$BUILD" -j "$JOBS" >"$BUILD/mutants-build.log" 2>&1 || { tail -20 "$BUILD/mutants-build.log"; exit 2; }
filter=()
[ -n "$TESTS" ] && filter=(-R "$TESTS")
echo "== the suite without faults"
(cd "$BUILD" && ctest -j "$JOBS" "${filter[@]}" >mutants-clean.log 2>&1) || {
    echo "the suite fails without any fault ($BUILD/mutants-clean.log)"; exit 2; }

saved=""
original=""
restore() { [ -n "$saved" ] && cp "$saved" "$original" && rm -f "$saved"; saved=""; }
trap 'restore; exit 130' INT TERM
trap 'restore' EXIT

planted=0 killed=0 unbuilt=0 bad=0
survivors=()
for list in "${LISTS[@]}"; do
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in ''|'#'*) continue ;; esac
        IFS='|' read -r file text replacement nth <<<"$line"
        file=$(echo "$file" | xargs); text=${text# }; text=${text% }
        replacement=${replacement# }; replacement=${replacement% }; nth=$(echo "${nth:-}" | xargs)
        label="$file: '$text' -> '$replacement'${nth:+ (#$nth)}"
        if [ ! -f "$file" ]; then echo "?? $label: no such file"; bad=$((bad + 1)); continue; fi
        count=$(FROM="$text" perl -0777 -ne '$n = () = /\Q$ENV{FROM}\E/g; print $n' "$file")
        if [ "$count" -eq 0 ] || { [ -z "$nth" ] && [ "$count" -ne 1 ]; } || { [ -n "$nth" ] && [ "$nth" -gt "$count" ]; }; then
            echo "?? $label: the text occurs $count times"; bad=$((bad + 1)); continue
        fi
        original=$file
        saved=$(mktemp)
        cp "$file" "$saved"
        FROM="$text" TO="$replacement" N="${nth:-1}" perl -0777 -i -pe \
            'my $i = 0; s/\Q$ENV{FROM}\E/++$i == $ENV{N} ? $ENV{TO} : $&/ge' "$file"
        planted=$((planted + 1))
        if ! cmake --build "$BUILD" -j "$JOBS" >"$BUILD/mutants-build.log" 2>&1; then
            echo "-- $label: does not build"; unbuilt=$((unbuilt + 1))
        elif (cd "$BUILD" && ctest -j "$JOBS" "${filter[@]}" --stop-on-failure >mutants-run.log 2>&1); then
            echo "SURVIVED $label"; survivors+=("$label")
        else
            failed=$(grep -m1 -E '\*\*\*(Failed|Timeout|Exception)' "$BUILD/mutants-run.log" |
                sed -E 's/^.*Test +#[0-9]+: //; s/ +#.*//; s/ \.+.*//')
            echo "killed   $label  ($failed)"; killed=$((killed + 1))
        fi
        restore
    done <"$list"
done
# Leave the build as the tree is.
cmake --build "$BUILD" -j "$JOBS" >"$BUILD/mutants-build.log" 2>&1

echo "== planted $planted, killed $killed, survived ${#survivors[@]}, did not build $unbuilt, not found $bad"
for s in "${survivors[@]}"; do echo "survivor: $s"; done
[ ${#survivors[@]} -eq 0 ]
