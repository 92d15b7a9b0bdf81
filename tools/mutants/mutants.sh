#!/usr/bin/env bash
# Plants faults in the product, one at a time: each is a single token changed in one
# file; the tree is rebuilt incrementally and the suite run, and a fault that no test
# notices is printed as a survivor. Not part of `make test`; `make mutants` runs it.
#
#   tools/mutants/mutants.sh [LIST...]      (default: tools/mutants/faults.txt)
#   DRAW=100 SEED=7 tools/mutants/mutants.sh (100 faults drawn at random by draw.pl)
#   BUILD=build-mutants JOBS=2 WORKERS=3 TESTS=regex
#
# Each of the WORKERS works on its own copy of the tree ($BUILD/wN/src, refreshed from
# the checkout at the start) with its own build tree, so the checkout is never touched and
# several faults are tried at once. A fault's own test folder runs first (ctest labels are
# the test folders), then the rest of the suite, both stopping at the first failure. Faults
# in the page's own files (platform/backends/web, platform/page) are built with emscripten and judged by
# the browser tests (Chromium first, Firefox only if Chromium noticed nothing), all by the
# first worker, which then joins the others on the rest.
#
# A line of a list: FILE | TEXT | REPLACEMENT [| N]. TEXT must occur in FILE; N picks its
# N-th occurrence (default: the only one). '#' starts a comment line. Lines drawn by
# draw.pl have the same fields separated by tabs, and the line number last (a text that
# holds '|' is written so).
set -u
cd "$(dirname "$0")/../.."
ORIGIN=$PWD
BUILD=${BUILD:-build-mutants}
JOBS=${JOBS:-2}
WORKERS=${WORKERS:-1}
TESTS=${TESTS:-}
LISTS=("$@")
mkdir -p "$BUILD"
BUILD=$(cd "$BUILD" && pwd)
if [ -n "${DRAW:-}" ]; then
    SEED=${SEED:-$(date +%s)}
    perl tools/mutants/draw.pl "$SEED" "$DRAW" >"$BUILD/drawn.txt" || exit 2
    echo "== $DRAW faults drawn with seed $SEED ($(head -1 "$BUILD/drawn.txt" | sed 's/.*: //'))"
    LISTS=("$BUILD/drawn.txt")
fi
[ ${#LISTS[@]} -gt 0 ] || LISTS=(tools/mutants/faults.txt)

# The faults, one a line, in the tab-separated form: FILE TEXT REPLACEMENT N LINE.
queue=$BUILD/queue.txt
: >"$queue"
for list in "${LISTS[@]}"; do
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in ''|'#'*) continue ;; esac
        if [[ $line == *$'\t'* ]]; then
            printf '%s\n' "$line" >>"$queue"
        else
            IFS='|' read -r file text replacement nth <<<"$line"
            file=$(echo "$file" | xargs); text=${text# }; text=${text% }
            replacement=${replacement# }; replacement=${replacement% }; nth=$(echo "${nth:-}" | xargs)
            printf '%s\t%s\t%s\t%s\t\n' "$file" "$text" "$replacement" "$nth" >>"$queue"
        fi
    done <"$list"
done
grep -P '^(platform/(backends/web|page)|tools/serve_web)/' "$queue" >"$BUILD/queue-web.txt"
grep -vP '^(platform/(backends/web|page)|tools/serve_web)/' "$queue" >"$BUILD/queue-native.txt"
echo 0 >"$BUILD/next"
results=$BUILD/results.txt
: >"$results"

# The next fault of the shared queue for any worker, or nothing when all are taken.
take() {
    exec {lock}>"$BUILD/next.lock"
    flock "$lock"
    local n; n=$(cat "$BUILD/next")
    echo $((n + 1)) >"$BUILD/next"
    flock -u "$lock"
    sed -n "$((n + 1))p" "$BUILD/queue-native.txt"
}

# A copy of the checkout as it is (committed or not); only files that differ are written,
# so the build trees stay current and rebuild little.
refresh() {
    local dest=$1 f
    mkdir -p "$dest"
    git ls-files -co --exclude-standard -z | while IFS= read -r -d '' f; do
        [ -f "$f" ] || continue
        [[ $f == */node_modules/* ]] && continue
        cmp -s "$f" "$dest/$f" 2>/dev/null && continue
        mkdir -p "$dest/$(dirname "$f")" && cp "$f" "$dest/$f"
    done
}

# The test folder of a product file, as a ctest label pattern.
label_of() {
    case "$1" in
        platform/backends/*) echo '^platform_backends' ;;
        platform/*/*) local p=${1#platform/}; echo "^platform_${p%%/*}" ;;
        sim/*|render/*|shell/*|dialogs/*|resources/*) echo "^program_${1%%/*}" ;;
        *) echo '^$' ;;
    esac
}

# The page tests that exercise a page file, one a line: a test file of tests/platform/page
# (without .test.mjs), with ":PATTERN" only the tests and groups whose names match. Each
# file is judged by the tests of what it does (a script's feature, the C++ behind it),
# cheapest and nearest first; a file not listed here by all of them.
page_tests_of() {
    case "$1" in
        platform/backends/web/library_canvas.js) printf '%s\n' pointer_focus page_behaviour desktop 'page_screen:^(the scale|touch)' share_size page ;;
        platform/backends/web/library_present.js) printf '%s\n' page_behaviour page ;;
        platform/backends/web/page_layout.js) printf '%s\n' 'page_screen:^(the scale|touch)' page_behaviour page ;;
        platform/backends/web/page_touch.js) printf '%s\n' 'page_screen:^touch' gestures ;;
        platform/backends/web/page_input.cpp) printf '%s\n' page_behaviour desktop page ;;
        platform/backends/web/rgba.cpp) printf '%s\n' desktop page ;;
        platform/backends/web/web_backend.cpp) printf '%s\n' contract page_behaviour desktop share_size page ;;
        platform/page/library_player.js) printf '%s\n' 'page_screen:^the bar' share share_size accessibility gestures ;;
        platform/page/page.js) printf '%s\n' 'page_screen:^(the first seconds|the address|offline)' page ;;
        platform/page/page_bar.js) printf '%s\n' hint 'page_screen:^the bar' notes accessibility gestures ;;
        platform/page/page_notes.js) printf '%s\n' notes replay ;;
        platform/page/page_share.js|platform/page/page_share.cpp) printf '%s\n' shared_line share share_scene share_size replay ;;
        platform/page/page_access.js|platform/page/page_access.cpp) printf '%s\n' mirror_menu_bar accessibility gestures ;;
        platform/page/page_controls.cpp) printf '%s\n' 'page_screen:^the bar' gestures bar_replay ;;
        platform/page/page_scene.cpp) printf '%s\n' shared_line share_scene ;;
        platform/page/main.cpp) printf '%s\n' 'page_screen:^the address' page ;;
        platform/page/png_download.cpp|platform/page/pictures_folder.cpp) printf '%s\n' 'page_screen:^the bar' page ;;
        platform/page/sw.js.in) printf '%s\n' 'page_screen:^offline' service_worker ;;
        *) for f in tests/platform/page/*.test.mjs; do basename "$f" .test.mjs; done ;;
    esac
}

web_ready=""
# Judges the planted fault of a page file: the page rebuilt (a script of the page is copied
# or linked in again; the contract test only where it runs), its tests run.
judge_web() {
    local src=$1 bld=$2 web=$3 file=$4 targets=(all)
    page_tests_of "$file" | grep -qx contract && targets+=(contract_test)
    NODE_PATH=/usr/share/nodejs cmake --build "$web" -j "$JOBS" --target "${targets[@]}" \
        >"$web/mutants-build.log" 2>&1 || return 3
    page_tests_of "$file" | page_tests "$src" "$bld" >"$web/mutants-run.log" 2>&1 && return 0
    { grep -m1 -oP 'page tests in \K\w+(?=: FAILED)' "$web/mutants-run.log" | tr '\n' ':'; echo -n ' '
      grep -m1 -E '✖|^not ok' "$web/mutants-run.log" | sed -E 's/^ *(✖|not ok [0-9]+ -) *//; s/ \([0-9.]+ms\)$//'
    } >"$web/failed"
    return 1
}

# The page tests named on the input (as page_tests_of gives them) in Chromium, then, if all
# passed there, in Firefox, each stopping at the first test file that fails: a fault counted
# as surviving has passed all of them in both engines.
page_tests() {
    local src=$1 bld=$2 engine spec specs
    specs=$(cat)
    for engine in chromium firefox; do
        while IFS= read -r spec; do
            local name=${spec%%:*} pattern=()
            [[ $spec == *:* ]] && pattern=(--test-name-pattern="${spec#*:}")
            (cd "$src" && ZELPH_BROWSER=$engine ZELPH_BUILD=$bld node --test --test-concurrency=1 \
                --test-reporter=spec "${pattern[@]}" "tests/platform/page/$name.test.mjs") && continue
            echo "page tests in $engine: FAILED"
            return 1
        done <<<"$specs"
    done
}

# Judges the planted fault of the page's server by the server's own tests.
judge_server() {
    local src=$1 web=$2
    mkdir -p "$web"
    (cd "$src" && node --test tools/serve_web/) >"$web/mutants-run.log" 2>&1 && return 0
    grep -m1 -E '^not ok|✖' "$web/mutants-run.log" | sed -E 's/^ *(✖|not ok [0-9]+ -) *//; s/ \([0-9.]+ms\)$//' >"$web/failed"
    return 1
}

# Judges the planted fault of a native file: its own folder's tests first, then the rest.
judge_native() {
    local bld=$1 file=$2 label filter=()
    cmake --build "$bld" -j "$JOBS" >"$bld/mutants-build.log" 2>&1 || return 3
    [ -n "$TESTS" ] && filter=(-R "$TESTS")
    label=$(label_of "$file")
    for part in "-L $label" "-LE $label"; do
        # shellcheck disable=SC2086
        (cd "$bld" && ctest -j "$JOBS" "${filter[@]}" $part --stop-on-failure --no-tests=ignore \
            >mutants-run.log 2>&1) && continue
        grep -m1 -E '\*\*\*(Failed|Timeout|Exception)|Failed +[0-9.]+ sec' "$bld/mutants-run.log" |
            sed -E 's/^.*Test +#[0-9]+: //; s/ +#.*//; s/ \.+.*//' >"$bld/failed"
        return 1
    done
    return 0
}

trim() { local t=$1; t=${t#"${t%%[![:space:]]*}"}; echo "${t%"${t##*[![:space:]]}"}"; }

# Plants one fault in a worker's copy, judges it, puts the file back; appends the verdict.
try_fault() {
    local w=$1 src=$2 bld=$3 web=$4 line=$5 file text replacement nth number label count verdict
    IFS=$'\t' read -r file text replacement nth number <<<"$line"
    label="$file${number:+:$number}: '$(trim "$text")' -> '$(trim "$replacement")'${nth:+ (#$nth)}"
    if [ ! -f "$src/$file" ]; then echo "?? $label: no such file" | tee -a "$results"; return; fi
    count=$(FROM="$text" perl -0777 -ne '$n = () = /\Q$ENV{FROM}\E/g; print $n' "$src/$file")
    if [ "$count" -eq 0 ] || { [ -z "$nth" ] && [ "$count" -ne 1 ]; } || { [ -n "$nth" ] && [ "$nth" -gt "$count" ]; }; then
        echo "?? $label: the text occurs $count times" | tee -a "$results"; return
    fi
    local saved; saved=$(mktemp)
    cp "$src/$file" "$saved"
    FROM="$text" TO="$replacement" N="${nth:-1}" perl -0777 -i -pe \
        'my $i = 0; s/\Q$ENV{FROM}\E/++$i == $ENV{N} ? $ENV{TO} : $&/ge' "$src/$file"
    local status=0 where=$bld started=$SECONDS
    if [[ $file == tools/serve_web/* ]]; then
        where=$web
        judge_server "$src" "$web"; status=$?
    elif [[ $file == platform/backends/web/* || $file == platform/page/* ]]; then
        where=$web
        if [ -z "$web_ready" ]; then status=4; else judge_web "$src" "$bld" "$web" "$file"; status=$?; fi
    else
        judge_native "$bld" "$file"; status=$?
    fi
    cp "$saved" "$src/$file"; rm -f "$saved"
    case $status in
        0) verdict="SURVIVED $label" ;;
        1) verdict="killed   $label  ($(cat "$where/failed"))" ;;
        3) verdict="-- $label: does not build" ;;
        *) verdict="-- $label: not judged (no page build: emscripten missing?)" ;;
    esac
    echo "$verdict [$((SECONDS - started)) s]" | tee -a "$results"
}

worker() {
    # The page's tree where the browser tests look for it (the contract test's page too).
    local w=$1 src=$BUILD/w$1/src bld=$BUILD/w$1/build web=$BUILD/w$1/src/build-web-tree
    refresh "$src"
    [ -f "$bld/CMakeCache.txt" ] || cmake -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DZELPH_TESTS=ON \
        >/dev/null || { echo "worker $w: cannot configure" | tee -a "$results"; return; }
    cmake --build "$bld" -j "$JOBS" >"$bld/mutants-build.log" 2>&1 || {
        echo "worker $w: the tree does not build ($bld/mutants-build.log)" | tee -a "$results"; return; }
    # The copies are alike, so the first worker alone runs the suite without a fault; a
    # failure there voids the run (the status says so), and the others need not wait.
    [ "$w" != 1 ] || [ ! -s "$BUILD/queue-native.txt" ] || (cd "$bld" && ctest -j "$JOBS" >mutants-clean.log 2>&1) || {
        echo "worker $w: the suite fails without any fault ($bld/mutants-clean.log)" | tee -a "$results"; return; }
    [ "$w" = 1 ] && [ -s "$BUILD/queue-web.txt" ] && for d in tests/platform/page tools/serve_web; do
        [ -f "$src/$d/package-lock.json" ] && [ ! -d "$src/$d/node_modules" ] &&
            (cd "$src/$d" && npm ci --no-audit --no-fund --loglevel=error) >/dev/null 2>&1
    done
    # The page built, and the tests that will judge its faults run without a fault first.
    if [ "$w" = 1 ] && grep -q '^platform/' "$BUILD/queue-web.txt" && command -v emcmake >/dev/null; then
        mkdir -p "$web"
        [ -f "$web/CMakeCache.txt" ] || NODE_PATH=/usr/share/nodejs emcmake cmake -S "$src" -B "$web" \
            -DCMAKE_BUILD_TYPE=Release -DWEB_OUTPUT="$src/build-web" >/dev/null 2>&1
        if NODE_PATH=/usr/share/nodejs cmake --build "$web" -j "$JOBS" --target all contract_test \
                >"$web/mutants-build.log" 2>&1 &&
            cut -f1 "$BUILD/queue-web.txt" | grep '^platform/' | sort -u | while IFS= read -r f; do page_tests_of "$f"; done |
                awk '!seen[$0]++' | page_tests "$src" "$bld" >"$web/mutants-clean.log" 2>&1; then
            web_ready=1
        else
            echo "worker $w: the page or its tests fail without any fault ($web/)" | tee -a "$results"
        fi
    fi
    if [ "$w" = 1 ]; then
        while IFS= read -r line; do try_fault "$w" "$src" "$bld" "$web" "$line"; done <"$BUILD/queue-web.txt"
    fi
    while line=$(take) && [ -n "$line" ]; do try_fault "$w" "$src" "$bld" "$web" "$line"; done
}

echo "== $(wc -l <"$queue") faults, $WORKERS worker(s) of $JOBS jobs in $BUILD"
for w in $(seq "$WORKERS"); do worker "$w" & done
trap 'kill $(jobs -p) 2>/dev/null; exit 130' INT TERM
wait

planted=$(grep -c -E '^(SURVIVED|killed)' "$results")
killed=$(grep -c '^killed' "$results")
survived=$(grep -c '^SURVIVED' "$results")
echo "== judged $planted, killed $killed, survived $survived," \
     "did not build $(grep -c 'does not build' "$results"), not found $(grep -c '^??' "$results")"
grep '^SURVIVED' "$results" | sed 's/^SURVIVED /survivor: /'
[ "$survived" -eq 0 ] && ! grep -q '^worker' "$results"
