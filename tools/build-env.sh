# Sourced by test.sh and run.sh: where to build and how. run.sh builds in ZYV_BUILD_DIR; test.sh in a tree of its own.
export ZYV_BUILD_DIR="${ZYV_BUILD_DIR:-build}"
# Parallel jobs: ZYV_JOBS when it is a positive whole number, else one per core.
case "${ZYV_JOBS:-}" in
  ''|*[!0-9]*|0*) ZYV_JOBS="$(nproc)" ;;
esac
export ZYV_JOBS
# ccache shares its cache between clones in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# The tests' precompiled header comes with its checksum (cmake/pchlaunch.sh): hashed instead of the header.
export CCACHE_PCH_EXTSUM=true
