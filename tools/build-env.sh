# Sourced by test.sh and run.sh: where to build and how, shared so both reuse one build tree.
export ZYV_BUILD_DIR="${ZYV_BUILD_DIR:-build}"
export ZYV_JOBS="${ZYV_JOBS:-$(nproc)}"
# ccache shares its cache between clones in other folders (CI builds a fresh clone).
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
