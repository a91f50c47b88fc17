# Sourced by the bench scripts: what the benches need to know of each trainer.
# The programs themselves take the trainer as an argument (bench_trainer_idle,
# bench_trainer_reception_latency).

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
