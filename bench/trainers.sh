# Sourced by the bench scripts: what the benches need to know of each trainer.
# The idle bench takes the trainer as an argument (bench_trainer_idle); a
# trainer's reception latency is measured by its own bench_<trainer>_reception_latency.

# The record size of a trainer's exchange file; a plain number is taken as it is.
record_size_of() {
    case "$1" in
        gannet) echo 116 ;;
        fulmar | petrel) echo 100 ;;
        auklet) echo 136 ;;
        *[!0-9]* | '') echo "unknown trainer or record size: $1" >&2; return 1 ;;
        *) echo "$1" ;;
    esac
}

# Builds and names the bench program `bench_<trainer>_<what>`; fails with a
# message when the trainer has none yet.
bench_program() {
    local target="bench_$1_$2"
    if ! cmake --build build --target "$target" >/dev/null 2>&1; then
        echo "no bench program $target: is trainer '$1' built yet?" >&2
        return 1
    fi
    echo "build/bin/$target"
}
