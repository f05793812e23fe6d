#!/usr/bin/env bash
# Prints how many jobs a build or a test run should use here: CINDERLY_JOBS when it is set,
# otherwise the cores this process may run on, bounded by what the machine can really give.
# A CI container often reports the host's cores (nproc sees CPU affinity, not a CPU quota),
# and more jobs than cores only makes compilers and tests wait on each other. The largest
# compile (a whole test program in one batch) takes about 2.2 GiB; one job per 2.5 GiB of free
# memory leaves room for the linker.
set -euo pipefail

if [[ -n "${CINDERLY_JOBS:-}" ]]; then
    if [[ ! "$CINDERLY_JOBS" =~ ^[1-9][0-9]*$ ]]; then
        echo "CINDERLY_JOBS must be a positive whole number, not '$CINDERLY_JOBS'" >&2
        exit 1
    fi
    echo "$CINDERLY_JOBS"
    exit 0
fi

jobs=$(nproc)

# A CPU quota: cgroup v2 ("max 100000" or "200000 100000"), else cgroup v1.
quota="" period=""
if [[ -r /sys/fs/cgroup/cpu.max ]]; then
    read -r quota period < /sys/fs/cgroup/cpu.max
elif [[ -r /sys/fs/cgroup/cpu/cpu.cfs_quota_us && -r /sys/fs/cgroup/cpu/cpu.cfs_period_us ]]; then
    quota=$(< /sys/fs/cgroup/cpu/cpu.cfs_quota_us)
    period=$(< /sys/fs/cgroup/cpu/cpu.cfs_period_us)
fi
if [[ "$quota" =~ ^[0-9]+$ && "$period" =~ ^[1-9][0-9]*$ ]]; then
    cores=$(( (quota + period - 1) / period ))
    (( cores < jobs )) && jobs=$cores
fi

# One job per 2.5 GiB of memory available now.
available_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
if [[ "$available_kib" =~ ^[0-9]+$ ]]; then
    memory_jobs=$(( available_kib * 2 / (5 * 1024 * 1024) ))
    (( memory_jobs < jobs )) && jobs=$memory_jobs
fi

(( jobs < 1 )) && jobs=1
echo "$jobs"
