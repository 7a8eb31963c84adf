# What the scripts need from Debian's packages. A script names what it needs with
# need_command and need_file (and need_build_packages for a build of the suite), then
# calls install_missing: run as root, it installs the missing packages with apt-get;
# otherwise it names them and stops with 2. Packages named with want_as_root are
# installed only by root, without the packages they recommend, and otherwise left out
# (the tests that use them say that they are skipped).

missing_packages=()
root_only_packages=()

need_command() {  # COMMAND PACKAGE
    command -v "$1" >/dev/null 2>&1 || missing_packages+=("$2")
}

need_file() {  # PATH PACKAGE
    [[ -e $1 ]] || missing_packages+=("$2")
}

want_as_root() {  # PATH PACKAGE...
    local path=$1
    shift
    if [[ ! -e $path && $(id -u) -eq 0 ]]; then
        root_only_packages+=("$@")
    fi
}

# A build of the suite: the compiler and CMake, and the libraries of tarnwick.
need_build_packages() {
    need_command cmake cmake
    need_command g++ g++
    need_file /usr/include/CLI/CLI.hpp libcli11-dev
    need_file /usr/include/nlohmann/json.hpp nlohmann-json3-dev
    need_file /usr/include/sqlite3.h libsqlite3-dev
}

install_missing() {  # SCRIPT
    local script=$1
    if ((${#missing_packages[@]})) && [[ $(id -u) -ne 0 ]]; then
        echo "$script: missing packages: ${missing_packages[*]} (install them with apt-get, or run as root)" >&2
        exit 2
    fi
    if ((${#missing_packages[@]} + ${#root_only_packages[@]} == 0)); then
        return 0
    fi
    echo "$script: installing ${missing_packages[*]} ${root_only_packages[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    if ((${#missing_packages[@]})); then
        apt-get install -y -qq "${missing_packages[@]}" >/dev/null
    fi
    if ((${#root_only_packages[@]})); then
        apt-get install -y -qq --no-install-recommends "${root_only_packages[@]}" >/dev/null
    fi
}
