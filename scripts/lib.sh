# Shared by scripts/test, scripts/run and the Windows test wrapper. Source it; it defines functions
# and a few variables and runs nothing by itself.

ORV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORV_BUILD=${ORV_BUILD:-$ORV_ROOT/build}
WINE64=/usr/lib/wine/wine64
WINESERVER64=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:--all}

orv_log() { printf '== %s\n' "$*" >&2; }

# Debian packages the build and the tests need. Wine's 32-bit half (wine32, from the i386
# architecture) joins them where the kernel runs 32-bit code: with it a 64-bit prefix runs the
# shipped i686 build as 64-bit Windows runs a 32-bit program (WOW64).
ORV_PACKAGES=(cmake make g++ g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 fonts-wine
              xvfb x11-apps xdotool imagemagick googletest libgtest-dev nsis zip python3
              python3-pefile libstb-dev)

# Whether this kernel runs 32-bit x86 programs: a tiny one that exits with 42, built with the
# binutils the compilers bring. Some virtual machines here have no 32-bit support at all.
orv_runs_32bit() {
    if [ -z "${ORV_RUNS_32BIT:-}" ]; then
        local dir rc=1
        dir=$(mktemp -d "${TMPDIR:-/tmp}/orv-32bit.XXXXXX") || return 1
        printf '.globl _start\n_start:\n movl $1, %%eax\n movl $42, %%ebx\n int $0x80\n' \
            >"$dir/t.s"
        if as --32 "$dir/t.s" -o "$dir/t.o" 2>/dev/null &&
                ld -m elf_i386 "$dir/t.o" -o "$dir/t" 2>/dev/null; then
            "$dir/t" 2>/dev/null
            [ $? -eq 42 ] && rc=0
        fi
        rm -rf "$dir"
        ORV_RUNS_32BIT=$([ $rc -eq 0 ] && echo yes || echo no)
    fi
    [ "$ORV_RUNS_32BIT" = yes ]
}

# Wine's 32-bit loader, which wine64 hands a 32-bit program to; there only with wine32.
ORV_WINE32_LOADER=/usr/lib/wine/wine

# Whether the i686 build can be run here, under Wine's WoW64.
orv_can_run_i686() { orv_runs_32bit && [ -x "$ORV_WINE32_LOADER" ]; }

orv_ensure_packages() {
    local missing=() p packages=("${ORV_PACKAGES[@]}") sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    if orv_runs_32bit; then
        packages+=(wine32:i386)
        if ! dpkg --print-foreign-architectures | grep -qx i386; then
            orv_log "adding the i386 architecture for Wine's 32-bit half"
            $sudo dpkg --add-architecture i386
        fi
    fi
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    orv_log "installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# Configure (once) and build one of the three trees: native, i686, x86_64.
orv_build() {
    local kind=$1 dir=$ORV_BUILD/$1 args=()
    case $kind in
        native) args=(-DCMAKE_BUILD_TYPE=Debug) ;;
        i686|x86_64) args=(-DCMAKE_BUILD_TYPE=Release
                           -DCMAKE_TOOLCHAIN_FILE="$ORV_ROOT/cmake/mingw-$kind.cmake") ;;
        *) echo "unknown build $kind" >&2; return 2 ;;
    esac
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        orv_log "configuring $kind"
        cmake -S "$ORV_ROOT" -B "$dir" "${args[@]}" >/dev/null || return 1
    fi
    orv_log "building $kind"
    cmake --build "$dir" -j"$(nproc)" -- --no-print-directory >"$dir.log" 2>&1 || {
        grep -E 'error|warning|Error' "$dir.log" | head -50 >&2
        echo "build $kind failed; whole log: $dir.log" >&2
        return 1
    }
}

# Start Xvfb on a free display and export DISPLAY; remembers the pid in ORV_XVFB_PID.
# Xvfb chooses the display itself (-displayfd) and reports it once it accepts connections, so
# runs started side by side cannot pick the same number.
orv_start_xvfb() {
    local dir fd n= rc=0
    dir=$(mktemp -d "${TMPDIR:-/tmp}/orv-xvfb.XXXXXX") || return 1
    mkfifo "$dir/display" || { rm -rf "$dir"; return 1; }
    Xvfb -displayfd 3 -screen 0 2400x1800x24 -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
    ORV_XVFB_PID=$!
    # Opening the reading end waits for Xvfb's side, which its shell opens before Xvfb starts;
    # when Xvfb dies first, the read sees the end of the pipe at once.
    exec {fd}<"$dir/display"
    read -r -t 10 -u "$fd" n || rc=$?
    exec {fd}<&-
    if [ $rc -ne 0 ] || [[ ! $n =~ ^[0-9]+$ ]]; then
        kill "$ORV_XVFB_PID" 2>/dev/null || true
        ORV_XVFB_PID=
        if [ $rc -gt 128 ]; then
            echo "Xvfb did not start: no display number within 10 s" >&2
        else
            echo "Xvfb did not start:" >&2
        fi
        sed 's/^/    /' "$dir/log" >&2
        rm -rf "$dir"
        return 1
    fi
    rm -rf "$dir"
    export DISPLAY=:$n
    # A desktop session loads its X resources when it starts; a bare Xvfb has none, and then Xlib
    # looks for ~/.Xdefaults and ~/.Xdefaults-<host> again at every XGetDefault, which Wine's X11
    # driver calls each time it draws text: some 100 failed opens for every repaint of a list,
    # counted in every figure the benchmarks print. A resource file without resources is read
    # once and changes nothing that is drawn.
    if [ -z "${XENVIRONMENT:-}" ]; then
        mkdir -p "$ORV_BUILD"
        printf '! No X resources: read once, where a missing file is looked for at every use.\n' \
            >"$ORV_BUILD/x-resources"
        export XENVIRONMENT=$ORV_BUILD/x-resources
    fi
}

# Create (when new) and start the Wine prefix in $WINEPREFIX, with a persistent wineserver so that
# each Wine process does not pay the server's start-up.
orv_start_wine() {
    export WINEPREFIX
    mkdir -p "$WINEPREFIX"
    "$WINESERVER64" -p
    # Marked by the version of its settings, so that an older prefix gets the present ones.
    if [ ! -f "$WINEPREFIX/.orv-ready-2" ]; then
        orv_log "creating Wine prefix $WINEPREFIX"
        "$WINE64" wineboot -i >/dev/null 2>&1
        # Debian's Wine does not find the fonts-wine fonts in their package folder.
        cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
        # Without a window manager, a virtual desktop gives windows their frames.
        "$WINE64" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        # Room for the window at 300 % display scale (2280 x 1569 and its frame).
        "$WINE64" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 2400x1800 /f \
            >/dev/null 2>&1
        touch "$WINEPREFIX/.orv-ready-2"
        # The desktop was started before the settings existed: start again with them, or every
        # window waits two seconds for a window manager that is not there.
        "$WINESERVER64" -k
        "$WINESERVER64" -w
        "$WINESERVER64" -p
    fi
    # A prefix made before Wine's 32-bit half was installed has no SysWOW64 and runs no 32-bit
    # program: wineboot --update adds that half.
    if orv_can_run_i686 && [ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ]; then
        orv_log "adding the 32-bit half to the Wine prefix $WINEPREFIX"
        "$WINE64" wineboot -u >/dev/null 2>&1
    fi
    # Start Wine's services now, with their output going nowhere.
    "$WINE64" wineboot >/dev/null 2>&1
}

orv_stop_wine() {
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER64" -k 2>/dev/null
    [ -n "${ORV_XVFB_PID:-}" ] && kill "$ORV_XVFB_PID" 2>/dev/null
    return 0
}
