# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${TARVOK_BUILD_DIR:-$ROOT/build}"
# The build the tests run from: AddressSanitizer and UndefinedBehaviorSanitizer on, the
# project's libraries shared, line tables only for debug information.
SANITIZE_BUILD_DIR="${TARVOK_SANITIZE_BUILD_DIR:-$ROOT/build-asan}"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    while read -r pkg; do
        case "$pkg" in ''|'#'*) continue ;; esac
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done < "$ROOT/scripts/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! as_root apt-get install -y --no-install-recommends "${missing[@]}"; then
        as_root apt-get update
        as_root apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# configure_and_build [build folder] [build type] [further cmake options...]
configure_and_build() {
    local dir="${1:-$BUILD_DIR}" type="${2:-${TARVOK_BUILD_TYPE:-RelWithDebInfo}}"
    shift $(( $# < 2 ? $# : 2 ))
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
        # Paths relative to the checkout, so every clone on this machine shares one cache.
        export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
        # Without these ccache compiles every file that takes a precompiled header afresh.
        export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    fi
    # Called after || (scripts/test), errexit does not hold here: each step says its failure.
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" || return $?
    cmake --build "$dir" --parallel "$(nproc)"
}

# The optimised build in build/, for scripts/run and scripts/test alike (one cache, so neither
# rebuilds after the other). Its debug information is line tables only, as the sanitized
# build's: every frame of a backtrace keeps its file and line, and a batch compiles in a
# quarter (the libraries') to two fifths (the test programs') less CPU, which the two builds
# of scripts/test need to stay within the test run's budget on a two-core machine.
plain_build() {
    configure_and_build "$BUILD_DIR" "${TARVOK_BUILD_TYPE:-RelWithDebInfo}" \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
}

# Every sanitizer report goes to a file under the build folder as well as failing its test,
# so a report from a program a test starts, or one that exits 0 anyway, is not missed.
sanitizer_environment() {
    local reports="$1"
    # Qt's and the font libraries' own allocations that live until exit make leak reports
    # noise; every other report stops the program at once.
    # Faults inside the system's own libraries are listed in asan_suppressions.txt.
    export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=0:suppressions=$ROOT/scripts/asan_suppressions.txt:log_path=$reports/asan"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
}

# Builds the sanitizer build and runs the whole suite from it; fails on any report.
sanitized_test_run() {
    local reports="$SANITIZE_BUILD_DIR/sanitizer-reports"
    rm -rf "$reports"
    mkdir -p "$reports"
    sanitizer_environment "$reports"
    # Unoptimised: the sanitizers make optimising cost several times the compile; -g1 keeps
    # the file and line of every frame of a report and a fifth of the debug information.
    configure_and_build "$SANITIZE_BUILD_DIR" Debug -DTARVOK_SANITIZE=ON -DTARVOK_SHARED_LIBS=ON \
        -DTARVOK_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 || return $?
    local status=0
    (cd "$SANITIZE_BUILD_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 900) || status=$?
    if compgen -G "$reports/*" >/dev/null; then
        echo "Sanitizer reports:"
        for f in "$reports"/*; do
            echo "== $f"
            cat "$f"
        done
        status=1
    fi
    return $status
}

# Builds the optimised build (build/, as scripts/run builds it) and runs the whole suite from
# it: the code users run, with the paths the sanitizers change (the shape pool's reuse of
# freed cells) taken as users take them.
plain_test_run() {
    plain_build || return $?
    (cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
}
